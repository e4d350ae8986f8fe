#pragma once
// 기사 공지 (dialog 1230): a notice to the terminals of the checked riders,
// the company's saved phrases, the notices sent in a date range and, for
// one of them, the riders whose terminals received it. Modeless, made once
// by the main frame and kept for the run.
#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <QIcon>
#include <functional>

class CPloverApp;
class CRecordRiderGongji;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgGongJI : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1230,
        IDC_MSG = 867,
        IDC_BYTES = 1165,
        IDC_PHRASES = 626,
        IDC_IMPORTANCE = 641,
        IDC_IMPORTANCE_LABEL = 2008,
        IDC_VALIDITY = 812,
        IDC_VALIDITY_LABEL = 2009,
        IDC_VALIDITY_UNIT = 625,
        IDC_SEND_PDA = 1,
        IDC_SEND_SMS = 458,
        IDC_SAVE_PHRASE = 457,
        IDC_DELETE_PHRASE = 2098,
        IDC_COMPANY = 615,
        IDC_ALL = 541,
        IDC_SEARCH = 2031,
        IDC_RIDERS = 990,
        IDC_FROM = 703,
        IDC_TO = 704,
        IDC_QUERY = 432,
        IDC_VALID_QUERY = 439,
        IDC_SENT = 991,
        IDC_RECEIPTS = 992,
    };
    static constexpr int kMaxBytes = 256;

    explicit CDlgGongJI(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgGongJI() override;

    QString m_strMsg;
    QString m_strLastMsg;
    int m_nValidity = 30;
    int m_nValidityUnit = 0;
    int m_nImportance = 0;

    // The close box: the owner clears its shown flag here.
    std::function<void()> m_fnClosed;

    void OnInitDialog();
    void DoDataExchange(bool save);
    void FillCompanies();
    void LoadDocumentRiders();
    void LoadGroupRiders();
    void LoadPhrases();
    void UpdateByteCount();

    void OnSendPda();                                          // 1
    void OnSendSms();                                          // 458
    void OnQuerySent();                                        // 432
    void OnClickRiders(CReportRecord* record, CReportColumn* column); // 990
    void OnCheckAll();                                         // 541
    void OnCompanyChanged();                                   // 615
    void OnSearchChanged();                                    // 2031
    void OnPhrasePicked();                                     // 626
    void OnSavePhrase();                                       // 457
    void OnDeletePhrase();                                     // 2098
    void OnClickSent(CReportRecord* record);                   // 991

    // The rider rows the grid shows, in grid order.
    QVector<CRecordRiderGongji*> ShownRiders() const;
    // Whether the group layout (with company names) is up.
    bool GroupLayout() const { return m_bGroupLayout; }

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid(int id) const;
    QPlainTextEdit* MessageEdit() const { return m_msg; }
    // Writes the text as the program does (no change notice), then counts.
    void SetMessageText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QComboBox* Combo(int id) const;
    void WriteMessage(const QString& text);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QPlainTextEdit* m_msg = nullptr;
    CReportControl* m_riders = nullptr;
    CReportControl* m_sent = nullptr;
    CReportControl* m_receipts = nullptr;
    QVector<QIcon> m_icons;
    bool m_bGroupLayout = false;
    bool m_bInitialised = false;
};
