/*
 * Hosts the support page in one browser view that fills the dialog; the view stays blank until
 * OnInitDialog reads the address and navigates, so the host calls that after construction and
 * checks its result.
 */
#include "web/CHDlgRemorteControl.h"

#include "platform/CProfile.h"
#include "platform/MessageBox.h"
#include "web/CHtmlView.h"

#include <QUrl>
#include <QVBoxLayout>

CHDlgRemorteControl::CHDlgRemorteControl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("원격 제어"));
    resize(800, 600);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pView = new CHtmlView(this);
    column->addWidget(m_pView);
}

QString CHDlgRemorteControl::SupportUrl()
{
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("REMOTE_SUPPORT_URL"), QString()).trimmed();
}

bool CHDlgRemorteControl::OnInitDialog()
{
    const QUrl url(SupportUrl());
    // An unset address makes an invalid QUrl and a bare host name has no scheme, so both get the
    // message.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        AfxMessageBox(QStringLiteral("원격 지원 페이지 주소가 설정되지 않았습니다."));
        return false;
    }
    m_pView->Navigate(url.toString());
    return true;
}
