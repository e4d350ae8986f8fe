#pragma once
// The 16 x 16 icons of the search popups, drawn in code.
class CImageList;

namespace PopupIcons {
enum : int {
    PrivateCustomer = 0,
    BusinessCustomer = 1,
    WorkingRider = 2,
    RiderLeft = 3,
};
constexpr int kCount = 4;
void Fill(CImageList& list);
}
