/*
 * Stores the properties of grid cells in little memory and orders cells for sorting and grouping.
 * An item starts with just a record pointer and packed flags; the first setter given a non-default
 * value moves the pointer into a heap block with the rarer properties, and getters then read from
 * there. Item memory comes from a process-wide pool and format strings from a process-wide table,
 * each guarded by its own mutex. Comparisons try priorities first and fall back to captions, and
 * one exchange function both saves and restores an item.
 */
#include "platform/CReportRecordItem.h"

#include "platform/CReportColumn.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportSortKey.h"

#include <QHash>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Format strings shared by the items: index 0 is the empty format. The texts
// never move, so items hand out references to them.
struct FormatTable {
    std::mutex lock;
    std::deque<QString> texts{QString()};
    QHash<QString, quint32> index;
};

FormatTable& Formats()
{
    static FormatTable table;
    return table;
}

// Blocks of 8, 16, ... 128 bytes carved from 64 KiB slabs, with a free list
// per size. The pool lives as long as the process (items of static objects
// may be deleted late), and keeps its slabs for the next grid.
class ItemPool {
public:
    static constexpr std::size_t kGranule = 8;
    static constexpr std::size_t kLargest = 128;
    static constexpr std::size_t kSlab = 64 * 1024;

    static ItemPool& Instance()
    {
        static ItemPool* pool = new ItemPool;
        return *pool;
    }

#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer sees each item's own allocation.
    void* Allocate(std::size_t size) { return ::operator new(size); }
    void Release(void* p, std::size_t) { ::operator delete(p); }
#else
    void* Allocate(std::size_t size)
    {
        if (size == 0 || size > kLargest)
            return ::operator new(size);
        // Sizes map to classes in steps of 8: 24 bytes gives (24 - 1) / 8 = 2, whose blocks are (2
        // + 1) * 8 = 24 bytes; 25 bytes moves up to class 3 and 32-byte blocks.
        SizeClass& c = m_classes[(size - 1) / kGranule];
        const std::size_t block = ((size - 1) / kGranule + 1) * kGranule;
        std::lock_guard guard(m_lock);
        if (c.free) {
            FreeBlock* b = c.free;
            c.free = b->next;
            return b;
        }
        // A new class has null cursor and end, so the difference is 0 and the first request also
        // lands here. A tail too short for a block is left unused: 24-byte blocks fill 65520 of
        // the 65536 bytes and leave 16.
        if (c.end - c.cursor < std::ptrdiff_t(block)) {
            m_slabs.push_back(std::make_unique_for_overwrite<char[]>(kSlab));
            c.cursor = m_slabs.back().get();
            c.end = c.cursor + kSlab;
        }
        void* p = c.cursor;
        c.cursor += block;
        return p;
    }

    void Release(void* p, std::size_t size)
    {
        if (!p)
            return;
        if (size == 0 || size > kLargest) {
            ::operator delete(p);
            return;
        }
        // The size must be the one given to Allocate, or the block joins the wrong list. The
        // item's virtual destructor makes delete pass the size of the actual class, even through a
        // base pointer.
        SizeClass& c = m_classes[(size - 1) / kGranule];
        std::lock_guard guard(m_lock);
        auto* b = static_cast<FreeBlock*>(p);
        // The link is written into the freed block itself, which works because the smallest block,
        // 8 bytes, can hold a pointer.
        b->next = c.free;
        c.free = b;
    }
#endif

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    std::mutex m_lock;
    SizeClass m_classes[kLargest / kGranule];
    std::vector<std::unique_ptr<char[]>> m_slabs;
};

} // namespace

void* CReportRecordItem::operator new(std::size_t size)
{
    return ItemPool::Instance().Allocate(size);
}

void CReportRecordItem::operator delete(void* p, std::size_t size)
{
    ItemPool::Instance().Release(p, size);
}

// What every cell of a grid costs: keep it small.
static_assert(sizeof(void*) != 8 || sizeof(CReportRecordItem) <= 24);

CReportRecordItem::CReportRecordItem() = default;

CReportRecordItem::~CReportRecordItem()
{
    // The flag says which union member is live; without it m_pRecord would be deleted as if it
    // were the block.
    if (m_bHasExtra)
        delete m_pExtra;
}

const CReportRecordItem::Extra& CReportRecordItem::Extras() const
{
    // Items without a block share this one set of defaults, so getters can return references
    // without allocating.
    static const Extra none;
    return m_bHasExtra ? *m_pExtra : none;
}

CReportRecordItem::Extra& CReportRecordItem::MutableExtras()
{
    if (!m_bHasExtra) {
        auto* extra = new Extra;
        // m_pRecord and m_pExtra share storage, so the record must be copied out before the block
        // pointer is assigned below.
        extra->record = m_pRecord;
        // The block holds plain numbers, so a priority computed so far is fixed here at its
        // present value and the flag is dropped.
        if (m_bCodePriority)
            extra->sortPriority = extra->groupPriority = CodePriority();
        m_pExtra = extra;
        m_bHasExtra = true;
        m_bCodePriority = false;
    }
    return *m_pExtra;
}

void CReportRecordItem::UseCodePriority()
{
    // With a block the present code is copied once; without one the flag makes the getters call
    // CodePriority() each time. A later change of code therefore shows through only in the second
    // case, unless FreezeCodePriority ran first.
    if (m_bHasExtra)
        m_pExtra->sortPriority = m_pExtra->groupPriority = CodePriority();
    else
        m_bCodePriority = true;
}

void CReportRecordItem::FreezeCodePriority()
{
    if (m_bCodePriority)
        MutableExtras();
}

void CReportRecordItem::SetRecord(CReportRecord* pRecord)
{
    if (m_bHasExtra)
        m_pExtra->record = pRecord;
    else
        m_pRecord = pRecord;
}

void CReportRecordItem::SetCaption(const QString& caption)
{
    // An empty caption on an item without a block is already the default, so nothing is allocated.
    // Once a block exists the value must be written, or an old caption could not be cleared.
    if (m_bHasExtra || !caption.isEmpty())
        MutableExtras().caption = caption;
}

void CReportRecordItem::SetTooltip(const QString& tooltip)
{
    if (m_bHasExtra || !tooltip.isEmpty())
        MutableExtras().tooltip = tooltip;
}

void CReportRecordItem::SetSortPriority(int priority)
{
    // -1 is the default only while no code priority is in force. With m_bCodePriority set, storing
    // -1 needs the block, or the getter would go on returning the code.
    if (m_bHasExtra || m_bCodePriority || priority != -1)
        MutableExtras().sortPriority = priority;
}

void CReportRecordItem::SetGroupPriority(int priority)
{
    if (m_bHasExtra || m_bCodePriority || priority != -1)
        MutableExtras().groupPriority = priority;
}

void CReportRecordItem::SetBackgroundColor(const QColor& color)
{
    if (m_bHasExtra || color.isValid())
        MutableExtras().background = color;
}

void CReportRecordItem::SetTextColor(const QColor& color)
{
    if (m_bHasExtra || color.isValid())
        MutableExtras().text = color;
}

void CReportRecordItem::SetFormatString(const QString& format)
{
    if (format.isEmpty()) {
        m_nFormat = 0;
        return;
    }
    // The items of a grid are filled column by column or row by row with a
    // few formats: the last one of this thread is known without the lock
    // (an index, once given, never changes).
    thread_local QString lastFormat;
    thread_local quint32 lastIndex = 0;
    // Index 0 means this thread has no remembered format yet; the empty format never gets this
    // far.
    if (lastIndex != 0 && format == lastFormat) {
        m_nFormat = lastIndex;
        return;
    }
    FormatTable& table = Formats();
    std::lock_guard guard(table.lock);
    auto it = table.index.constFind(format);
    if (it != table.index.constEnd()) {
        m_nFormat = *it;
        lastFormat = format;
        lastIndex = m_nFormat;
        return;
    }
    // m_nFormat has 24 bits, so 16777215 is the last index it can hold; the next would wrap to 0.
    if (table.texts.size() >= (1u << 24)) {
        m_nFormat = 0; // millions of distinct formats: the class default applies
        return;
    }
    m_nFormat = quint32(table.texts.size());
    table.texts.push_back(format);
    table.index.insert(format, m_nFormat);
    lastFormat = format;
    lastIndex = m_nFormat;
}

const QString& CReportRecordItem::GetFormatString() const
{
    if (m_nFormat == 0)
        return Formats().texts.front();
    FormatTable& table = Formats();
    std::lock_guard guard(table.lock);
    // The lock covers just the lookup. The reference stays good after it is released because
    // appending to a deque leaves its elements in place.
    return table.texts[m_nFormat];
}

QString CReportRecordItem::GetCaption(const CReportColumn*) const
{
    return Extras().caption;
}

QString CReportRecordItem::GetGroupCaption(const CReportColumn* pColumn) const
{
    if (!pColumn)
        return GetCaption(pColumn);
    return pColumn->GetCaption() + QStringLiteral(": ") + GetCaption(pColumn);
}

int CReportRecordItem::GetGroupCaptionID(const CReportColumn*) const
{
    return -1;
}

int CReportRecordItem::CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    if (!pItem)
        return 1;
    // Priorities decide only when both items have one; a single -1 sends the pair on to the class
    // numbers and then the text.
    if (GetGroupPriority() != -1 && pItem->GetGroupPriority() != -1)
        return CompareInt(GetGroupPriority(), pItem->GetGroupPriority());
    const int id = GetGroupCaptionID(pColumn);
    const int otherId = pItem->GetGroupCaptionID(pColumn);
    if (id != -1 || otherId != -1) {
        if (id == -1)
            return 1; // classless items follow the classes
        if (otherId == -1)
            return -1;
        return CompareInt(id, otherId);
    }
    return CompareText(GetGroupCaption(pColumn), pItem->GetGroupCaption(pColumn));
}

int CReportRecordItem::Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    if (!pItem)
        return 1;
    if (GetSortPriority() != -1 && pItem->GetSortPriority() != -1)
        return CompareInt(GetSortPriority(), pItem->GetSortPriority());
    return CompareText(GetCaption(pColumn), pItem->GetCaption(pColumn));
}

bool CReportRecordItem::GetSortKey(const CReportColumn* pColumn, CReportSortKey* pKey) const
{
    // Carries the same two values that Compare uses, priority and caption, so sorting by key can
    // follow the same order.
    pKey->kind = CReportSortKey::Priority;
    pKey->nPriority = GetSortPriority();
    pKey->strText = GetCaption(pColumn);
    return true;
}

void CReportRecordItem::OnDrawCaption(CReportDrawArgs*, CReportItemMetrics*)
{
}

void CReportRecordItem::DoPropExchange(CReportPropExchange* pPX)
{
    const Extra& now = Extras();
    // A format travels as text because its index depends on the order in which this process first
    // met the formats.
    QString caption = now.caption, format = GetFormatString(), tooltip = now.tooltip;
    QColor background = now.background, text = now.text;
    int icon = m_nIconIndex, sortPriority = GetSortPriority(), groupPriority = GetGroupPriority();
    bool bold = m_bBold, hasCheckbox = m_bHasCheckbox, checked = m_bChecked;

    // Saved data has no field names, so this order is the format: moving or adding a call changes
    // how existing bytes are read.
    pPX->Exchange(caption);
    pPX->Exchange(format);
    pPX->Exchange(tooltip);
    pPX->Exchange(background);
    pPX->Exchange(text);
    pPX->Exchange(icon);
    pPX->Exchange(sortPriority);
    pPX->Exchange(groupPriority);
    pPX->Exchange(bold);
    pPX->Exchange(hasCheckbox);
    pPX->Exchange(checked);
    if (pPX->IsStoring())
        return;
    SetCaption(caption);
    // The qualified name bypasses an override of this virtual setter, so the base stores just the
    // text it read.
    CReportRecordItem::SetFormatString(format);
    SetTooltip(tooltip);
    SetBackgroundColor(background);
    SetTextColor(text);
    m_nIconIndex = icon;
    // A code priority was written as its number at the time, so it returns as a fixed priority in
    // the block.
    SetSortPriority(sortPriority);
    SetGroupPriority(groupPriority);
    m_bBold = bold;
    m_bHasCheckbox = hasCheckbox;
    m_bChecked = checked;
}

int CReportRecordItem::CompareText(const QString& a, const QString& b)
{
    return CReportSortKey::CompareText(a, b);
}
