#pragma once
// 친절/불친절 기사 등록 (dialog 1404): registers one rider as kind or unkind
// with a reason, or cancels a registration. Modeless; several may be open;
// the window deletes itself when it closes.
#include <QDialog>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CPloverApp;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgKindRider : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1404,
        IDC_COMPANY = 891,
        IDC_RIDER_NO = 903,
        IDC_RIDER_NAME = 901,
        IDC_PHONE = 906,
        IDC_REASON = 2102,
        IDC_REASON_LABEL = 2103,
        IDC_CATEGORY = 2104,
        IDC_CATEGORY_LABEL = 2105,
        IDC_TITLE = 2100,
        IDC_SAVE = 462,
        IDC_CLOSE = 388,
    };
    enum { ModeUnkind = 0, ModeKind = 1, ModeCancelUnkind = 2, ModeCancelKind = 3 };

    explicit CDlgKindRider(CPloverApp& app, QWidget* parent = nullptr);

    // Made with `parent`, filled for the rider and shown. When the rider
    // cannot be read the window is destroyed and null returned: the opener
    // tells the operator (NoRiderText).
    static CDlgKindRider* Open(CPloverApp& app, QWidget* parent, int riderKey, int mode, int registrationId);

    // false when the rider, or the rider's company, is not in the document.
    bool InitRider(int riderKey, int mode, int registrationId);
    // After a successful cancel, `reload` runs while `page` still exists.
    void SetReloadTarget(QObject* page, std::function<void()> reload);

    static QString Title(int mode);
    static QString NoRiderText() { return QStringLiteral("기사정보를 가져오지 못하였습니다."); }
    // The reason as stored: "[category] reason", or the reason alone for "선택".
    QString ReasonText() const;

    void DoDataExchange(bool save);
    void OnSave();   // 462
    void OnClose();  // 388

    int m_nRiderKey = 0;
    int m_nMode = ModeUnkind;
    int m_nRegistrationID = 0;
    QString m_strCompany;
    QString m_strRiderNo;
    QString m_strRiderName;
    QString m_strPhone;
    QString m_strReason;

    QWidget* Control(int id) const { return m_controls.value(id); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QComboBox* m_category = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    QLabel* m_title = nullptr;
    QPointer<QObject> m_pReloadPage;
    std::function<void()> m_fnReload;
};
