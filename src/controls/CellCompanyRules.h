#pragma once
// Company numbers that change what the grid cells show.

// The logged-in company (by its number) that always sees detailed truck captions.
inline constexpr int kDetailTruckCompanyNo = 1828;
// Outside company whose rows pass the rider's number, name, terminal, contact,
// affiliation and affiliation phone packed into the rider cell's texts.
inline constexpr int kPackedRiderCompanyCode = 1573;
