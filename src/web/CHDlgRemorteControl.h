#pragma once
// The remote-support window: the support service's page, whose address is a
// setting. It only shows the page; no support program is fetched or run.
#include <QDialog>

class CHtmlView;

class CHDlgRemorteControl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1364;
    explicit CHDlgRemorteControl(QWidget* parent = nullptr);
    // Profile "SETTING"/"REMOTE_SUPPORT_URL"; empty when not set.
    static QString SupportUrl();
    // Navigates to the support page; false (with a message) when none is set.
    bool OnInitDialog();
    CHtmlView* View() const { return m_pView; }

private:
    CHtmlView* m_pView = nullptr;
};
