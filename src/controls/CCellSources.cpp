/*
 * Keeps one process-wide pointer to the installed sources, which must outlive its use; null falls
 * back to an empty default.
 */
#include "controls/CCellSources.h"

namespace {
const CCellSources*& Installed()
{
    static const CCellSources* sources = nullptr;
    return sources;
}
} // namespace

const CCellSources& CCellSources::Current()
{
    static const CCellSources empty;
    return Installed() ? *Installed() : empty;
}

void CCellSources::SetCurrent(const CCellSources* pSources)
{
    Installed() = pSources;
}
