#pragma once
// Captions of the small integer codes the database keeps (order state,
// sharing scope, tonnage, payment kinds, ...), indexed by code.
#include <QString>

#include <cstddef>
#include <string_view>

class LabelTable {
public:
    template <std::size_t N>
    constexpr explicit LabelTable(const std::u16string_view (&items)[N]) : m_items(items), m_size(int(N))
    {
    }

    constexpr int size() const { return m_size; }
    constexpr bool contains(int code) const { return code >= 0 && code < m_size; }
    // The caption of code, empty for a code outside the table.
    QString operator[](int code) const
    {
        return contains(code) ? QString::fromUtf16(m_items[code].data(), qsizetype(m_items[code].size()))
                              : QString();
    }

private:
    const std::u16string_view* m_items;
    int m_size;
};

// Profile section of the program settings.
inline constexpr char SettingSection[] = "SETTING";

extern const LabelTable OrderStateNames;      // 10
extern const LabelTable ShareKindNames;       // 8
extern const LabelTable TruckTonNames;        // 13
extern const LabelTable CreditKindNames;      // 3
extern const LabelTable TripKindNames;        // 2
extern const LabelTable SurchargeKindNames;   // 6
extern const LabelTable CopyModeNames;        // 3
extern const LabelTable CustomerPayKindNames; // 6
extern const LabelTable DiscountKindNames;    // 2
extern const LabelTable TransferKindNames;    // 2
extern const LabelTable CardKindNames;        // 4
extern const LabelTable ItemKindNames;        // 7
extern const LabelTable PackageKindNames;     // 11
extern const LabelTable InvoiceKindNames;     // 3
