#pragma once
// The riders' order lists of the document (m_mapRiderOrder) as a whole.
class CPloverDoc;

class CRiderOrderStore {
public:
    // Fills every rider's list again from the cached orders that have a
    // rider (orders of cut-off centres left out), newest first. Lists are
    // emptied and refilled in place, so a list a window holds stays valid;
    // each list that changed then goes out as a change, once.
    static void Rebuild(CPloverDoc& doc);
};
