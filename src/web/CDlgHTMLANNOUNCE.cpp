#include "web/CDlgHTMLANNOUNCE.h"

#include "web/CHtmlView.h"

#include <QVBoxLayout>

CDlgHTMLANNOUNCE::CDlgHTMLANNOUNCE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("공지"));
    setModal(false);
    resize(640, 480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pView = new CHtmlView(this);
    column->addWidget(m_pView);
}

void CDlgHTMLANNOUNCE::NavigateTo(const QString& url) { m_pView->Navigate(url); }
