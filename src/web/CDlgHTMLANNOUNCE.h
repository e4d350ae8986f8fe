#pragma once
// A modeless window that shows one announcement page.
#include <QDialog>

class CHtmlView;

class CDlgHTMLANNOUNCE : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1402;
    explicit CDlgHTMLANNOUNCE(QWidget* parent = nullptr);
    CHtmlView* View() const { return m_pView; }
    void NavigateTo(const QString& url);

private:
    CHtmlView* m_pView = nullptr;
};
