/*
 * Hosts pages in a tab control and reports which one is active. AddView makes a page through a
 * factory, stores its id in the "pageId" property and adds the tab; the lookups by id read that
 * property back. A tab change runs ActivateSelectedPage and then the OnTabChanged hook. SelectPage
 * relies on that signal, or runs the same pair itself when the page is already current.
 */
#include "controls/CSectionView.h"

#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

CSectionView::CSectionView(int viewId, PageClasses classes, QWidget* parent)
    : QWidget(parent), m_nViewId(viewId), m_classes(std::move(classes))
{
    setObjectName(QString::number(viewId));
    m_wndTabControl = new QTabWidget(this);
    m_wndTabControl->setObjectName(QString::number(kTabControlId));
    m_wndTabControl->setTabPosition(QTabWidget::North);
    m_wndTabControl->setDocumentMode(false);
    m_wndTabControl->tabBar()->setExpanding(true);
    // The strip never takes the focus, so a click on it leaves the page be.
    m_wndTabControl->setFocusPolicy(Qt::NoFocus);
    m_wndTabControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(m_wndTabControl, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when no tab is left, and then there is no page to activate.
        if (m_bAdding || index < 0)
            return;
        ActivateSelectedPage();
        OnTabChanged(SelectedPageId(), SelectedPage());
    });
}

CSectionView::~CSectionView() = default;

QWidget* CSectionView::AddView(const QString& className, int pageId, const QString& caption)
{
    // An unknown class name yields an empty function, which the next line turns into null.
    const PageFactory make = m_classes.value(className);
    return make ? AddView(pageId, caption, make) : nullptr;
}

QWidget* CSectionView::AddView(int pageId, const QString& caption, const PageFactory& make)
{
    QWidget* page = nullptr;
    // A factory that throws counts as one that made nothing, so AddViews goes on with the rest of
    // its plan.
    try {
        page = make ? make(pageId, m_wndTabControl) : nullptr;
    } catch (...) {
        page = nullptr;
    }
    if (!page)
        return nullptr;
    page->setObjectName(QString::number(pageId));
    page->setProperty("pageId", pageId);
    // Adding the first tab makes it current and emits currentChanged. The flag mutes that, so a
    // page becomes current here without being activated.
    m_bAdding = true;
    const int index = m_wndTabControl->addTab(page, caption);
    m_wndTabControl->tabBar()->setTabData(index, index + 1);
    m_bAdding = false;
    return page;
}

void CSectionView::AddViews(const QVector<CSectionPageSpec>& pages)
{
    for (const CSectionPageSpec& p : pages)
        AddView(p.className, p.pageId, p.caption);
}

int CSectionView::PageCount() const { return m_wndTabControl->count(); }

QWidget* CSectionView::Page(int index) const { return m_wndTabControl->widget(index); }

// Searches in tab order, so with a duplicate id the leftmost page is found.
QWidget* CSectionView::FindPage(int pageId) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (Page(i)->property("pageId").toInt() == pageId)
            return Page(i);
    return nullptr;
}

QList<int> CSectionView::PageIds() const
{
    QList<int> ids;
    for (int i = 0; i < PageCount(); ++i)
        ids << Page(i)->property("pageId").toInt();
    return ids;
}

QStringList CSectionView::Captions() const
{
    QStringList captions;
    for (int i = 0; i < PageCount(); ++i)
        captions << m_wndTabControl->tabText(i);
    return captions;
}

int CSectionView::TabIconNumber(int index) const { return m_wndTabControl->tabBar()->tabData(index).toInt(); }

QWidget* CSectionView::SelectedPage() const { return m_wndTabControl->currentWidget(); }

int CSectionView::SelectedPageId() const
{
    QWidget* page = SelectedPage();
    // 0 stands for no selected page.
    return page ? page->property("pageId").toInt() : 0;
}

bool CSectionView::SelectPage(int pageId)
{
    QWidget* page = FindPage(pageId);
    if (!page)
        return false;
    // Setting the page that is already current emits no signal, so activation and hook are run
    // directly; otherwise the signal handler runs them.
    if (m_wndTabControl->currentWidget() == page) {
        ActivateSelectedPage();
        OnTabChanged(pageId, page);
    } else {
        m_wndTabControl->setCurrentWidget(page);
    }
    return true;
}

void CSectionView::ActivateSelectedPage()
{
    // The callback gets null when the view has no pages.
    if (onActivatePage)
        onActivatePage(SelectedPage());
}

void CSectionView::OnTabChanged(int, QWidget*) {}

void CSectionView::SetTabInsets(const QMargins& insets)
{
    m_insets = insets;
    PlaceTabControl();
}

bool CSectionView::AnyPageBuilt(const QVector<CSectionPageSpec>& pages,
                                const std::function<bool(const CSectionPageSpec&)>& canMake)
{
    for (const CSectionPageSpec& p : pages)
        if (canMake(p))
            return true;
    return false;
}

void CSectionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceTabControl();
}

void CSectionView::PlaceTabControl()
{
    // No layout manages the tab control, so it is placed by hand: a 200 × 100 view with insets of
    // 4 on each side gives it 192 × 92 at (4, 4).
    if (m_wndTabControl)
        m_wndTabControl->setGeometry(rect().marginsRemoved(m_insets));
}
