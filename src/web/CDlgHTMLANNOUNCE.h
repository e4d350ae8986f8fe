#pragma once
// "공지": a modeless window that shows one web page. Its opener keeps the
// pointer and shows it again later; Esc and the close box only hide it.
#include <QDialog>

class CHtmlView;
class CMainFrame;
class CPloverApp;
class CViewHMap;

class CDlgHTMLANNOUNCE : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1402;
    static constexpr int kCascade_px = 100;
    explicit CDlgHTMLANNOUNCE(CPloverApp& app, QWidget* parent = nullptr);

    CViewHMap* m_pView = nullptr;
    int m_bShown = 0; // set by the openers when they show it, cleared when hidden

    CHtmlView* View() const;
    void NavigateTo(const QString& url);
    // Shows a page in the first of the frame's announcement windows that is
    // not shown, made when its slot is empty and placed 100 pixels right of
    // and below the previous one; false when all five are shown.
    static bool ShowInFrameSlots(CPloverApp& app, CMainFrame* frame, const QString& url);

    void accept() override {}
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
