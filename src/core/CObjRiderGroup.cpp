/*
 * Loads the rider groups of one company through the shared FetchGroupRows helper.
 */
#include "core/CObjRiderGroup.h"

#include "core/ObjectLoader.h"

bool CObjRiderGroup::Load(CPloverApp& app, int companyCode, const ObjectSink<CObjRiderGroup>& sink)
{
    return FetchGroupRows<CObjRiderGroup>(app, CDbCall("ca_GetRiderGroup (%d)", companyCode), sink);
}
