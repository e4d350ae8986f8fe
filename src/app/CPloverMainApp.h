#pragma once
// The running program: the application object with the start-up sequence
// that creates the document and every window, and the commands that open
// windows of the upper layers.
#include "core/CPloverApp.h"

#include <memory>

class CDocCellSources;
class CMainFrame;
class COrderWindowPool;
class QPrinter;

class CPloverMainApp : public CPloverApp {
public:
    CPloverMainApp();
    ~CPloverMainApp() override;

    // Runs the start-up sequence; true to enter the event loop. When it ends
    // the run without a window it sets m_bQuitRequested (the quit message).
    bool InitInstance();
    int ExitInstance();
    // The process's exit code when the start-up ended the run: 1 when it
    // failed (server unreachable, member check), 0 when the operator left.
    int StartupExitCode() const { return m_nStartupExitCode; }

    // Start-up's login: runs the login dialog preset with "SETTING"/"UserID";
    // on OK writes the identifier back there, keeps the password in
    // m_strPassword (ForgetPassword wipes it) and returns true. What the
    // dialog held of the password is wiped before it returns.
    bool DoLogin();
    // The document, the main frame and the order board.
    virtual bool CreateMainWindow();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // The application's commands of the file menu: about box, print set-up
    // and the three order-window modes.
    void RegisterAppCommands(CMainFrame* frame);
    // The company combos of the frame and of the past-order search (when it
    // has been made), after the operator's company list changed.
    static void RefillCompanyCombos(CMainFrame* frame);
    void OnAppAbout();           // 57664
    void OnFilePrintSetup();     // 57606
    void OnQuickMode();          // 32933
    void OnNewCuSaveMode();      // 32937
    void OnQuickRiderInfoMode(); // 32942

private:
    void DestroyWindows();
    // The server cannot be reached at start-up: the region is asked again
    // at the next start and the operator is told so.
    void EndUnreachable();
    int m_nStartupExitCode = 0;

    std::unique_ptr<CPloverDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<COrderWindowPool> m_pOrderWindows; // its windows are the frame's children
    std::unique_ptr<CDocCellSources> m_pCellSources;
    std::unique_ptr<QPrinter> m_pPrinter; // the printer chosen in the print set-up
};
