/*
 * Loads the named groups of one group code through FetchGroupRows.
 */
#include "core/CObjGroup.h"

#include "core/ObjectLoader.h"

bool CObjGroup::Load(CPloverApp& app, int groupCode, const ObjectSink<CObjGroup>& sink)
{
    return FetchGroupRows<CObjGroup>(app, CDbCall("ca_InitInGrName (%d,%d)", groupCode, 0), sink);
}
