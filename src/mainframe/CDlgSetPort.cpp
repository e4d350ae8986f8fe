/*
 * Edits the caller-ID server and internet phone settings as one form. Members go into the controls
 * through writeControls and come back through readControls, except for the two server addresses,
 * which onOk stores only after IsValidAddress has passed them. The check boxes and the centrex
 * list decide which fields are enabled. Their handlers also update members while the dialog is
 * open, so the members count as a result only after OK.
 */
#include "mainframe/CDlgSetPort.h"

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Stores the numeric id as the object name, the key by which Control finds a widget again. Ids
// must stay unique within the dialog, or Control may return the wrong one.
template <class W>
W* Named(W* w, int id)
{
    w->setObjectName(QString::number(id));
    return w;
}

QLineEdit* Edit(QWidget* parent, int id, int maxLength)
{
    auto* e = Named(new QLineEdit(parent), id);
    // The limit also cuts text set from code, so a longer stored value is shortened as soon as
    // writeControls shows it.
    e->setMaxLength(maxLength);
    return e;
}

// Host name characters: letters, digits, "-" and "." (ASCII only).
bool IsHostName(const QString& host)
{
    // Limits the length to 253 and refuses a leading dot or hyphen; the last line refuses an empty
    // part as in "a..b". So "pbx-1.local" passes and "-pbx" does not.
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'.') || host.startsWith(u'-'))
        return false;
    for (QChar c : host)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
              c == u'.'))
            return false;
    return !host.contains(QStringLiteral(".."));
}

} // namespace

CDlgSetPort::CDlgSetPort(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("키폰설정"));
    setObjectName(QString::number(IDD));
    auto* column = new QVBoxLayout(this);

    auto* cti = new QGroupBox(QStringLiteral("CTI 장비"), this);
    auto* ctiForm = new QFormLayout(cti);
    m_checkUseKey = Named(new QCheckBox(QStringLiteral("CTI 서버 사용"), cti), IDC_USE_CTI);
    m_checkUseUplusCid = Named(new QCheckBox(QStringLiteral("U+ CID서버"), cti), IDC_UPLUS_CID);
    m_checkUseWebCid = Named(new QCheckBox(QStringLiteral("처음넷"), cti), IDC_WEB_CID);
    m_checkCidCheck = Named(new QCheckBox(QStringLiteral("연결확인"), cti), IDC_CID_CHECK);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {m_checkUseKey, m_checkUseUplusCid, m_checkUseWebCid, m_checkCidCheck})
        checks->addWidget(c);
    ctiForm->addRow(checks);
    m_editServerIP = Edit(cti, IDC_SERVER_IP, 79);
    ctiForm->addRow(QStringLiteral("서버IP"), m_editServerIP);
    m_editKeyID0 = Edit(cti, IDC_KEYID0, 255);
    ctiForm->addRow(QStringLiteral("내선번호 입력"), m_editKeyID0);
    ctiForm->addRow(new QLabel(QStringLiteral("*두대이상은 , 로 구분해주세요"), cti));
    m_editCancelNum = Edit(cti, IDC_CANCELNUM, 255);
    ctiForm->addRow(QStringLiteral("기사창 내선번호"), m_editCancelNum);
    column->addWidget(cti);

    auto* phone = new QGroupBox(QStringLiteral("U+ 인터넷 폰 직접 연결"), this);
    auto* phoneForm = new QFormLayout(phone);
    m_checkUseUplusKey = Named(new QCheckBox(QStringLiteral("U+ 인터넷 폰 사용"), phone), IDC_USE_UPLUS);
    phoneForm->addRow(m_checkUseUplusKey);
    m_comboCentrex = Named(new QComboBox(phone), IDC_CENTREX_TYPE);
    m_comboCentrex->addItems(
        {QStringLiteral("U+ 고급센트릭스"), QStringLiteral("U+ DCS서버"), QStringLiteral("U+ IMS센트릭스")});
    phoneForm->addRow(m_comboCentrex);
    m_editServerIP2 = Edit(phone, IDC_SERVER_IP2, 79);
    phoneForm->addRow(QStringLiteral("서버IP"), m_editServerIP2);
    m_groupPopup = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    auto* onAnswer = Named(new QRadioButton(QStringLiteral("전화 연결시"), phone), IDC_POPUP_ANSWER);
    auto* onRing = Named(new QRadioButton(QStringLiteral("벨 울릴때"), phone), IDC_POPUP_RING);
    m_groupPopup->addButton(onAnswer, 0);
    m_groupPopup->addButton(onRing, 1);
    radios->addWidget(onAnswer);
    radios->addWidget(onRing);
    phoneForm->addRow(QStringLiteral("접수창 팝업"), radios);
    m_editUplusID = Edit(phone, IDC_UPLUS_ID, 79);
    phoneForm->addRow(QStringLiteral("ID(전화번호)"), m_editUplusID);
    m_editUplusPwd = Edit(phone, IDC_UPLUS_PWD, 79);
    m_editUplusPwd->setEchoMode(QLineEdit::Password);
    phoneForm->addRow(QStringLiteral("비밀번호"), m_editUplusPwd);
    column->addWidget(phone);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    // Goes through onOk instead of straight to accept, so a refused address leaves the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (onOk())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    connect(m_checkUseKey, &QCheckBox::clicked, this, &CDlgSetPort::OnUseCtiServer);
    connect(m_checkUseUplusKey, &QCheckBox::clicked, this, &CDlgSetPort::OnUseInternetPhone);
    connect(m_comboCentrex, &QComboBox::currentIndexChanged, this, &CDlgSetPort::OnCentrexTypeChange);
    writeControls();
}

QWidget* CDlgSetPort::Control(int id) const
{
    // The search is recursive, so it also reaches widgets inside the group boxes. An id without a
    // widget gives null.
    return findChild<QWidget*>(QString::number(id));
}

// Does not touch the server addresses: this also runs on a check box click, when an address may be
// half typed.
void CDlgSetPort::readControls()
{
    m_nUseKey = m_checkUseKey->isChecked() ? 1 : 0;
    m_strKeyID0 = m_editKeyID0->text().trimmed();
    m_strCancelNum = m_editCancelNum->text().trimmed();
    m_nCidCheck = m_checkCidCheck->isChecked() ? 1 : 0;
    m_strUplusID = m_editUplusID->text().trimmed();
    // Not trimmed like the other texts, since a space can be part of a password.
    m_strUplusPwd = m_editUplusPwd->text();
    m_nPopupType = m_groupPopup->checkedId() == 1 ? 1 : 0;
    m_nUseUplusKey = m_checkUseUplusKey->isChecked() ? 1 : 0;
    // An empty selection has index -1 and is stored as type 0.
    m_nUplusCidType = m_comboCentrex->currentIndex() < 0 ? 0 : m_comboCentrex->currentIndex();
    m_nUseUplusCid = m_checkUseUplusCid->isChecked() ? 1 : 0;
    m_nUseWebCid = m_checkUseWebCid->isChecked() ? 1 : 0;
}

void CDlgSetPort::writeControls()
{
    m_checkUseKey->setChecked(m_nUseKey != 0);
    m_editServerIP->setText(m_strServerIP);
    // The second address belongs to type 1 only.
    m_editServerIP2->setText(m_nUplusCidType == 1 ? m_strServerIP2 : QString());
    m_editKeyID0->setText(m_strKeyID0);
    m_editCancelNum->setText(m_strCancelNum);
    m_checkCidCheck->setChecked(m_nCidCheck != 0);
    m_editUplusID->setText(m_strUplusID);
    m_editUplusPwd->setText(m_strUplusPwd);
    if (QAbstractButton* b = m_groupPopup->button(m_nPopupType == 1 ? 1 : 0))
        b->setChecked(true);
    m_checkUseUplusKey->setChecked(m_nUseUplusKey != 0);
    {
        // Without the blocker, setting the index would run OnCentrexTypeChange and overwrite
        // m_nUplusCidType from inside the code that is showing it. A value outside 0-2 is shown as
        // entry 0.
        const QSignalBlocker block(m_comboCentrex);
        m_comboCentrex->setCurrentIndex(m_nUplusCidType >= 0 && m_nUplusCidType < 3 ? m_nUplusCidType : 0);
    }
    m_checkUseUplusCid->setChecked(m_nUseUplusCid != 0);
    m_checkUseWebCid->setChecked(m_nUseWebCid != 0);
    // The enable states are read from the check boxes, so they come after the setChecked calls,
    // which do not emit clicked and would leave the fields as they were.
    EnableCti();
    EnablePhone();
    m_editServerIP2->setEnabled(m_comboCentrex->currentIndex() != 0);
}

void CDlgSetPort::EnableCti()
{
    const bool on = m_checkUseKey->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_editServerIP), static_cast<QWidget*>(m_editKeyID0),
                       static_cast<QWidget*>(m_checkCidCheck), static_cast<QWidget*>(m_editCancelNum)})
        w->setEnabled(on);
}

void CDlgSetPort::EnablePhone()
{
    const bool on = m_checkUseUplusKey->isChecked();
    // The two radio buttons have no member of their own and are looked up by id; the constructor
    // must have created them before this runs.
    for (QWidget* w : {Control(IDC_POPUP_ANSWER), Control(IDC_POPUP_RING), static_cast<QWidget*>(m_editUplusID),
                       static_cast<QWidget*>(m_editUplusPwd)})
        w->setEnabled(on);
}

void CDlgSetPort::OnUseCtiServer()
{
    readControls();
    EnableCti();
}

void CDlgSetPort::OnUseInternetPhone()
{
    readControls();
    EnablePhone();
}

void CDlgSetPort::OnCentrexTypeChange(int index)
{
    m_nUplusCidType = index < 0 ? 0 : index;
    m_editServerIP2->setEnabled(m_nUplusCidType != 0);
}

bool CDlgSetPort::IsValidAddress(const QString& text)
{
    const QString t = text.trimmed();
    // An empty field is valid, so an address that is not used can be left blank.
    if (t.isEmpty())
        return true;
    QString host = t;
    const int colon = t.indexOf(u':');
    if (colon >= 0) {
        // A second colon is refused, which also rules out IPv6 addresses.
        if (t.indexOf(u':', colon + 1) >= 0)
            return false;
        host = t.left(colon);
        bool ok = false;
        const uint port = t.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return false;
    }
    // Text made of digits and dots must be a full address and is never tried as a host name, so
    // "10.0.5" fails instead of passing as a name.
    bool dotted = !host.isEmpty();
    for (QChar c : host)
        if (!(c.isDigit() || c == u'.'))
            dotted = false;
    if (!dotted)
        return IsHostName(host);
    // Digits and dots only: four numbers of 0-255, nothing left out.
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& p : parts) {
        bool ok = false;
        // toUInt gives 0 on failure, so the range test alone would let bad text through; ok is
        // read after the call has set it. "255" passes, "256" and "0001" do not.
        if (p.isEmpty() || p.size() > 3 || p.toUInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}

// On a refused address the other members have already been read, but both address members keep
// their old values.
bool CDlgSetPort::onOk()
{
    readControls();
    const QString ip = m_editServerIP->text().trimmed();
    // The second address is checked and stored for type 1 alone; for the other types
    // m_strServerIP2 stays as it was.
    const bool second = m_comboCentrex->currentIndex() == 1;
    const QString ip2 = m_editServerIP2->text().trimmed();
    // The first address is tested first, so when both are wrong the focus goes to it and the
    // second is reported on the next OK.
    QLineEdit* bad = !IsValidAddress(ip) ? m_editServerIP : (second && !IsValidAddress(ip2) ? m_editServerIP2 : nullptr);
    if (bad) {
        AfxMessageBox(QStringLiteral("서버IP를 확인해 주세요. 호스트 이름이나 네 자리 IP 주소(예: 192.168.0.10)를 입력하세요."),
                      MB_ICONWARNING);
        bad->setFocus();
        return false;
    }
    m_strServerIP = ip;
    if (second)
        m_strServerIP2 = ip2;
    return true;
}
