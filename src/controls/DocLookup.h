#pragma once
// Plain lookups in the document's maps: a missing key adds no entry.
#include "document/CPloverDoc.h"

template <class T>
T* FindInMap(const COwnMap<T>& map, int id)
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}
