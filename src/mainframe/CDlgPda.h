#pragma once
// Active calls: one line per call under way of the logged-in company and its
// company group, in the order received, those of other companies starred,
// and their number. It refreshes itself every 10 seconds, shown or hidden.
// Closing hides it; the window stays for the next show.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class CPloverApp;
class CPloverDoc;
class QLabel;
class QListWidget;
class QTimer;

class CDlgPda : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1245;
    static constexpr int kListId = 990;
    static constexpr int kCountId = 1166;
    static constexpr int TIMER_PDA_REFRESH = 1007;
    static constexpr int kRefreshMs = 10000;

    CDlgPda(CPloverApp& app, CPloverDoc* doc, QWidget* parent = nullptr);
    ~CDlgPda() override;

    // Run when the window is closed (the main frame clears its shown flag).
    std::function<void()> onClosed;

    // Fills the list, starts the refresh timer.
    void OnInitDialog();
    void RefreshCalls();
    void OnTimer(int id);

    // One call's line: "start▶destination", or with a path of the further
    // texts that are not empty "P/Q)start▶destination"; a star in front for
    // a call of another company than ownCompany.
    static QString CallLine(int companyID, const QString& start, const QString& dest,
                            const std::array<QString, 4>& texts, int ownCompany);

    QListWidget* List() const { return m_pList; }
    QLabel* CountLabel() const { return m_pCount; }
    QTimer* RefreshTimer() const { return m_pTimer; }

public slots:
    void reject() override;

private:
    CPloverApp& m_app;
    CPloverDoc* m_pDoc;
    QListWidget* m_pList = nullptr;
    QLabel* m_pCount = nullptr;
    QTimer* m_pTimer = nullptr;
};
