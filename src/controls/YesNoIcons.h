#pragma once
// The four 16 x 16 icons of the grids' yes/no cells: 0 no (pale pink disc),
// 1 yes (green check), 2 no (pale green disc), 3 yes (red check).
class CImageList;

void AddYesNoIcons(CImageList& list);
