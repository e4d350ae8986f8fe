#pragma once
// The saved SMS phrases of the SMS section (page 254): one 130 x 150 cell per
// phrase, laid out in as many columns as the width holds and scrolled
// vertically. A double click puts the phrase into the SMS pane; the ribbon
// saves the pane's text as a phrase, deletes the selected one and opens the
// happy-call texts.
#include "controls/IPageCommands.h"

#include <QAbstractScrollArea>
#include <QVector>

#include <functional>

class CCellWnd;
class CDlgBaechaHappyCall;
class CMainFrame;
class CPaneSms;
class CPloverApp;

class CSmsMsgView : public QAbstractScrollArea, public IPageCommands {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 130;
    static constexpr int kCellHeight = 150;
    enum { IDC_FIRST_CELL = 10000 };

    CSmsMsgView(CPloverApp& app, CMainFrame* frame, QWidget* parent = nullptr);
    ~CSmsMsgView() override;

    // The layout numbers for a client width and a number of phrases.
    struct Grid {
        int columns = 1;
        int rows = 1;
        int height = 0; // of the scroll range
    };
    static Grid LayoutFor(int clientWidth, int phrases);

    void OnInitialUpdate();
    // Destroys the cells and makes them again from the server's phrases.
    void LoadMsg();
    // Recomputes the layout; the cells move when the column count changed
    // or `force`.
    void LayoutCells(bool force);

    void OnCellSelected(int id);
    void OnCellDblClk(int id);
    void OnSave();
    void OnDelete();
    void OnHappyCall();

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CCellWnd* Cell(int id) const;
    int ScrollHeight() const { return m_nScrollHeight; }

    // The pane the phrases go to and come from; the frame's when not set.
    void SetPane(CPaneSms* pane) { m_pPane = pane; }
    // Runs the happy-call dialog; tests replace it.
    std::function<int(CDlgBaechaHappyCall&)> runHappyCall;

    QVector<int> m_arrMsgID;
    int m_nMsgCount = 0;
    int m_nSelectedID = -1;
    int m_nColumns = 0;
    bool m_bInitialized = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CPaneSms* Pane() const;
    CCellWnd* CreateCell(int id, const QString& text);
    void DestroyCells();

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CPaneSms* m_pPane = nullptr;
    int m_nScrollHeight = 0;
};
