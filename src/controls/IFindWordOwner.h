#pragma once
// What a window that owns a place popup (CDlgFindWord) answers to. The popup
// calls one of these at a pick, chosen by its kind tag; the owner hides the
// popup and reads the picked row out of it. An owner overrides the one its
// tag stands for.
class IFindWordOwner
{
public:
    virtual ~IFindWordOwner() = default;
    virtual void OnPlacePicked() {}   // "New": the order window
    virtual void OnViaPicked() {}     // "경유지 설정": the via-point editor
    virtual void OnDongPicked() {}    // "동검색": the dong search dialog
    virtual void OnAddressPicked() {} // the customer windows and the important places
    virtual void OnWordSelected() {}  // any other tag: the fare table
};
