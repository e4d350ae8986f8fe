#pragma once
// A main view whose pages are the tabs of one tab control (id 100). Pages
// are windows of any class, made by the factories a folder gives the view;
// a page that cannot be made gets no tab. The selected page is the one the
// frame routes ribbon commands to: the view tells the frame through
// onActivatePage when it is shown and when the tab changes; clicks on the
// tab strip leave the active page alone.
#include <QHash>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QTabWidget;

// One planned page: tab caption, page id, the class that makes it.
struct CSectionPageSpec {
    QString caption;
    int pageId = 0;
    QString className;
    bool operator==(const CSectionPageSpec&) const = default;
};

class CSectionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabControlId = 100;
    // Makes a page window with the page id; null when the page cannot be made.
    using PageFactory = std::function<QWidget*(int pageId, QWidget* parent)>;
    using PageClasses = QHash<QString, PageFactory>;

    CSectionView(int viewId, PageClasses classes, QWidget* parent = nullptr);
    ~CSectionView() override;

    int ViewId() const { return m_nViewId; }
    QTabWidget* TabControl() const { return m_wndTabControl; }

    // Adds a page of a registered class; null (and no tab) when the class is
    // unknown or its factory makes nothing.
    QWidget* AddView(const QString& className, int pageId, const QString& caption);
    QWidget* AddView(int pageId, const QString& caption, const PageFactory& make);
    // Adds every page of a plan, in its order.
    void AddViews(const QVector<CSectionPageSpec>& pages);

    int PageCount() const;
    QWidget* Page(int index) const;
    QWidget* FindPage(int pageId) const;
    QList<int> PageIds() const;
    QStringList Captions() const;
    // Icon number of a tab: its position + 1.
    int TabIconNumber(int index) const;
    QWidget* SelectedPage() const;
    int SelectedPageId() const;
    // Selects the tab of the page (its tab change runs); false when absent.
    bool SelectPage(int pageId);

    // Makes the selected page the frame's active page.
    virtual void ActivateSelectedPage();
    // The frame's side of activation.
    std::function<void(QWidget* page)> onActivatePage;

    // Room between the view's edges and the tab control.
    void SetTabInsets(const QMargins& insets);
    QMargins TabInsets() const { return m_insets; }

    // Whether a plan has a page some class here can make (a factory that
    // answers without making a window is asked through canMake).
    static bool AnyPageBuilt(const QVector<CSectionPageSpec>& pages,
                             const std::function<bool(const CSectionPageSpec&)>& canMake);

protected:
    // After the selected page became active on a tab change.
    virtual void OnTabChanged(int pageId, QWidget* page);
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceTabControl();

    int m_nViewId;
    PageClasses m_classes;
    QTabWidget* m_wndTabControl = nullptr;
    QMargins m_insets;
    bool m_bAdding = false;
};
