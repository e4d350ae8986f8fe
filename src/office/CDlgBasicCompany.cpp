/*
 * Lets the user pick one company from a combo box and hands the choice back through m_nCompanyID,
 * which is both input and output. The opener sets it before OnInitDialog, which fills the list and
 * selects from it; OnSave overwrites it, while Cancel and Enter leave it as it was.
 */
#include "office/CDlgBasicCompany.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgBasicCompany::CDlgBasicCompany(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("기본 접수 회사 설정"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("기본 접수 회사 :"), this));
    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QString::number(IDC_COMPANY));
    row->addWidget(m_pCombo, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QString::number(IDC_SAVE));
    // With auto-default off, a focused button does not take Enter as a click, so the key can reach
    // keyPressEvent.
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    cancel->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgBasicCompany::~CDlgBasicCompany() = default;

void CDlgBasicCompany::OnInitDialog()
{
    m_pCombo->clear();
    m_pCombo->addItem(QStringLiteral("선택"), -1);
    if (const CPloverDoc* doc = m_app.Document()) {
        for (const CObjCompany* c : doc->m_arrOurCompany) {
            if (!c)
                continue;
            // Index 1 is right below "선택" wherever the company stands in the document: with
            // companies 10, 20, 30 and a login of 20 the list reads "선택", 20, 10, 30.
            if (c->m_nCompanyID == m_app.m_nCompanyCode)
                m_pCombo->insertItem(1, c->m_strName, c->m_nCompanyID);
            else
                m_pCombo->addItem(c->m_strName, c->m_nCompanyID);
        }
    }
    // findData gives -1 for an unlisted company, which clears the selection; OnSave then stores
    // -1.
    m_pCombo->setCurrentIndex(m_nCompanyID == -1 ? 0 : m_pCombo->findData(m_nCompanyID));
}

void CDlgBasicCompany::OnSave()
{
    const int at = m_pCombo->currentIndex();
    m_nCompanyID = at < 0 ? -1 : m_pCombo->itemData(at).toInt();
    accept();
}

void CDlgBasicCompany::keyPressEvent(QKeyEvent* event)
{
    // Enter keeps the preset: the selection is not taken.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
