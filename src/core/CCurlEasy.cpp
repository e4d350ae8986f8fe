/*
 * Ties one curl easy handle to an object's lifetime, with libcurl's global set-up run once
 * beforehand.
 */
#include "core/CCurlEasy.h"

#include <mutex>

namespace {
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

CCurlEasy::CCurlEasy()
{
    GlobalInit();
    m_handle = curl_easy_init();
}

CCurlEasy::~CCurlEasy()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
}
