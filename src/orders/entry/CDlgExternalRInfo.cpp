/*
 * Edits the name, phone and car number of an outside rider and ties them to a rider record. The
 * owner sets the fields and, if it offers a search, m_pfnFindRider, and then calls OnInitDialog,
 * which falls back to the last picked rider in the settings. DoDataExchange moves the values
 * between fields and edits in either direction; LoadRiderInfo, OnRiderNoEnter and OnSave pull the
 * edits in first so that typed text is not lost. OnSave sends the details to the server when the
 * order has an id; otherwise they just stay in the fields for the owner.
 */
#include "orders/entry/CDlgExternalRInfo.h"

#include "services/COrderService.h"
#include "services/CRiderService.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {

const QString kSection = QString::fromLatin1(SettingSection);

} // namespace

CDlgExternalRInfo::CDlgExternalRInfo(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgExternalRInfo"));
    setWindowTitle(QStringLiteral("외부기사 정보"));
    auto* grid = new QGridLayout(this);
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->installEventFilter(this);
        return e;
    };
    auto* search = new QGroupBox(QStringLiteral("기사 검색"), this);
    auto* sl = new QGridLayout(search);
    m_riderNo = edit(903);
    m_riderNo->setParent(search);
    sl->addWidget(new QLabel(QStringLiteral("기사 번호"), search), 0, 0);
    sl->addWidget(m_riderNo, 0, 1);
    auto* info = new QGroupBox(QStringLiteral("기사 정보"), this);
    auto* il = new QGridLayout(info);
    m_name = edit(901);
    m_phone = edit(2183);
    m_carNo = edit(2184);
    const char* labels[] = {"기사명", "연락처", "차량번호"};
    QLineEdit* edits[] = {m_name, m_phone, m_carNo};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setParent(info);
        il->addWidget(new QLabel(QString::fromUtf8(labels[i]), info), i, 0);
        il->addWidget(edits[i], i, 1);
    }
    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QStringLiteral("1"));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {save, cancel})
        b->setAutoDefault(false);
    grid->addWidget(search, 0, 0, 1, 2);
    grid->addWidget(info, 1, 0, 1, 2);
    grid->addWidget(save, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CDlgExternalRInfo::Edit(int id) const
{
    switch (id) {
    case 903: return m_riderNo;
    case 901: return m_name;
    case 2183: return m_phone;
    case 2184: return m_carNo;
    default: return nullptr;
    }
}

void CDlgExternalRInfo::DoDataExchange(bool save)
{
    if (save) {
        // toInt gives 0 for empty or non-numeric text.
        m_nRiderNo = m_riderNo->text().trimmed().toInt();
        m_strRiderName = m_name->text();
        m_strPhone = m_phone->text();
        m_strCarNo = m_carNo->text();
        return;
    }
    m_riderNo->setText(QString::number(m_nRiderNo));
    m_name->setText(m_strRiderName);
    m_phone->setText(m_strPhone);
    m_carNo->setText(m_strCarNo);
}

void CDlgExternalRInfo::OnInitDialog()
{
    // the rider search is a window of its own; without it the number is shown only
    m_riderNo->setReadOnly(!m_pfnFindRider);
    // A rider id set by the owner wins; with id 0 the number and id that OnRiderNoEnter last
    // stored are taken instead.
    if (m_nRiderID == 0) {
        m_nRiderNo = CProfile::GetProfileInt(kSection, QStringLiteral("EXTRNUM"), 0, 0, std::numeric_limits<int>::max());
        m_nRiderID = CProfile::GetProfileInt(kSection, QStringLiteral("EXTRRIDERID"), 0, 0, std::numeric_limits<int>::max());
    }
    // The edits must be filled before LoadRiderInfo runs, because it starts by reading them back
    // into the fields; the other way round the still empty edits would wipe the owner's values.
    DoDataExchange(false);
    if (m_nRiderID > 0)
        m_name->setFocus();
    LoadRiderInfo();
}

void CDlgExternalRInfo::LoadRiderInfo()
{
    DoDataExchange(true);
    if (m_nRiderID == 0)
        return;
    // The record's own name goes to m_strFoundName and leaves the typed m_strRiderName alone. When
    // the lookup fails, the number already held stays.
    const CResult<CRiderService::tagRiderInfo> r = CRiderService(m_app).FindRiderInfo(m_nRiderID);
    if (r) {
        m_strCompanyName = r->strCompany;
        m_strFoundName = r->strName;
        m_nRiderNo = r->nNumber;
    }
    DoDataExchange(false);
}

void CDlgExternalRInfo::OnRiderNoEnter()
{
    DoDataExchange(true);
    if (!m_pfnFindRider)
        return;
    // The search works on copies, so a cancelled one leaves the rider id, the found name and the
    // stored settings as they were.
    int number = m_nRiderNo, key = m_nRiderID;
    QString name = m_strFoundName;
    if (!m_pfnFindRider(number, key, name))
        return;
    m_nRiderNo = number;
    m_nRiderID = key;
    m_strFoundName = name;
    CProfile::WriteProfileInt(kSection, QStringLiteral("EXTRNUM"), m_nRiderNo);
    CProfile::WriteProfileInt(kSection, QStringLiteral("EXTRRIDERID"), m_nRiderID);
    DoDataExchange(false);
    m_name->setFocus();
}

bool CDlgExternalRInfo::OnSave()
{
    DoDataExchange(true);
    // The details can be saved without a rider, but only after a confirmation. MB_DEFBUTTON2 makes
    // No the default answer, so a hasty Enter stays in the dialog.
    if (m_nRiderID < 1
        && ShowMessageBox(QStringLiteral("기사가 선택되지 않아서 배차 상태로 변경되지 않습니다!!\n계속 진행하시겠습니까?"),
                          QStringLiteral("주의"), MB_YESNO | MB_DEFBUTTON2)
               != IDYES)
        return false;
    if (m_nOrderID > 0) {
        // With the row version the order window loaded, the server refuses an
        // order changed since; a stored one is one version further.
        const CResult<int> r = COrderService(m_app).SetExtRiderInfo(m_nOrderID, m_app.m_nUserID, m_strRiderName,
                                                                    m_strPhone, m_strCarNo, m_nVersion);
        if (r.Code() == COrderService::kChangedElsewhere) {
            AfxMessageBox(r.Message());
            return false;
        }
        // Keeps the held version in step with the stored row: 7 becomes 8 after a successful save.
        // 0 means not known and stays 0, since counting it up would make it look like a real
        // version.
        if (r && m_nVersion > 0)
            ++m_nVersion;
        AfxMessageBox(r ? QStringLiteral("정상 처리되었습니다.") : r.Message());
    }
    accept();
    return true;
}

// The constructor's helper installs this filter on the four edits. Returning true swallows Enter
// before it can reach QDialog: in the number edit it starts the search, in the others it moves the
// focus on. The number edit gets here even when read-only, and OnRiderNoEnter then stops at the
// unset callback.
bool CDlgExternalRInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_riderNo)
                OnRiderNoEnter();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
