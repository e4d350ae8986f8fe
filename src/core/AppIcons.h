#pragma once
// The shared 16 x 16 icons of the program, drawn in code.
// 0/1 no/yes, 2-8 order states, 9-29 age of a received order (0 to 20
// minutes), 30/31 inquiry reasons, 32-37 vehicles, 38-43 marks, 44 flag,
// 45-51 marks, 52 a rider with a special mark.
class CImageList;

namespace AppIcons {
constexpr int kCount = 53;
void Fill(CImageList& list);
}
