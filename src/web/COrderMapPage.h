#pragma once
// Page 7 of the order window: the order map showing the order's start and
// destination, the rider on its way with its leg and distance, and the
// route; drawn once each time the page is shown.
//
// Use: COrderMapPage::Create() as a child of the tab control; the window
// calls OnPageShown() when the page is selected and Draw() after its delay.
// Scripts sent before the page has loaded are dropped; the next showing
// draws again.
#include "controls/IOrderMapPage.h"
#include "web/CViewHOrderMap.h"

class COrderMapPage : public CViewHOrderMap, public IOrderMapPage {
    Q_OBJECT
public:
    // A new page of the region, loading.
    static COrderMapPage* Create(CPloverApp& app, QWidget* parent);
    COrderMapPage(CPloverApp& app, QWidget* parent);

    QWidget* Widget() override { return this; }
    void OpenMapPage() override;
    bool IsLoaded() const override { return IsPageLoaded(); }
    void SetCenter(int x, int y) override;
    // The longitude/latitude page is cleared; the grid page keeps its shapes.
    void OnPageShown() override;
    void Draw(const tagOrderMapContent& order) override;

    // The rider's leg by the order state: 3 and 4 head for the start ("출"),
    // 5 and 6 for the destination ("도"), when that place has a position
    // (x above 0); any other state has no leg and the word "도".
    struct tagLeg {
        bool bRoute = false;
        int x = 0;
        int y = 0;
        QString strWord;
    };
    static tagLeg Leg(const tagOrderMapContent& order);

private:
    void DrawRider(const tagOrderMapContent& order);

    CPloverApp& m_app;
};
