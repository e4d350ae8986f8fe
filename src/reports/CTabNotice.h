#pragma once
// A page of the notice section: the notices of one audience (pages 210,
// 214, 211, 217, 218) or the company's main notices (181). Writes, edits and
// deletes notices through the notice editor; a double click on a main
// notice shows its page in one of the frame's announcement windows.
#include "controls/IPageCommands.h"

#include <QIcon>
#include <QVector>
#include <QWidget>

#include <functional>

class CMainFrame;
class CPloverApp;
class CReportControl;
class CReportRecord;
class QDialog;

class CTabNotice : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    static constexpr int kMainNoticePage = 181;
    CTabNotice(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabNotice() override;

    // The audience a page lists (-1 every one; 0 for an unknown page) and
    // the one a new notice starts with (-1: the editor's own).
    static int ListAudience(int pageId);
    static int NewNoticeAudience(int pageId);

    void OnInitialUpdate();
    void SetupColumns();
    void LoadNotices();
    void LoadAnnouncements();
    void OnWriteNotice();
    void OnEditNotice();
    void OnDeleteNotice();
    void OnPreview();
    void OnHtmlBoard();
    void OnSurveySettings();
    void OnPrintPreview();
    void OnPrint();
    void OnGridDblClick(CReportRecord* record);

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* GetReportCtrl() const { return m_pGrid; }

    int m_nPageId = 0;
    bool m_bPreview = false;
    // Runs the editor in place of exec() (tests).
    std::function<int(QDialog& dlg)> m_pfnRunModal;
    // Answers the print preview and printing in place of their windows (tests).
    std::function<void(CTabNotice& page)> m_fnPreview;

private:
    void EditRecord(CReportRecord* record);
    int RunModal(QDialog& dlg);

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_pGrid = nullptr;
    QVector<QIcon> m_imageList;
};
