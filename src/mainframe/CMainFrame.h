#pragma once
// The single top-level window: status bar, panes and the main views.
#include <QMainWindow>

class CStatusBarEx;
class CViewHome;
class CPloverApp;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Status bar pane indexes the rest of the program addresses.
    enum Pane {
        PaneCompany = 0, PaneUser = 1, PaneCharge = 2, PaneSearchCount = 3, PaneSearchSum = 4,
        PaneOrderRefresh = 5, PaneMessage = 6, PaneFirstState = 7,
    };
    static constexpr int kStatusBarId = 59393;

    explicit CMainFrame(CPloverApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CStatusBarEx* StatusBar() const { return m_pStatusBar; }
    CViewHome* ViewHome() const { return m_pViewHome; }
    void SetViewHome(CViewHome* view);

    // Status bar setters.
    void SetStateCountPane(int state);
    void SetSearchCountPane(int count);
    void SetSearchSumPane(int sum);
    void RefreshChargeBalance();
    double m_dChargeBalance = 0;

    void OnClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateStatusBar();

    CPloverApp& m_app;
    CStatusBarEx* m_pStatusBar = nullptr;
    CViewHome* m_pViewHome = nullptr;
};
