#pragma once
// The one application object: the main database connection and its two
// executors, the logged-in operator, settings and shared services.
#include "core/CDbCall.h"
#include "core/CDbConfig.h"
#include "core/CObjCompany.h"
#include "platform/CImageList.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <sql.h>

class CDbStmt;
class CNamedLock;
class CPloverDoc;
class QDialog;

// One entry of the cost-item and new-cost-type lists.
struct tagCostType {
    int nID = 0;
    QString strName;
};


class CPloverApp {
public:
    CPloverApp();
    virtual ~CPloverApp();
    CPloverApp(const CPloverApp&) = delete;
    CPloverApp& operator=(const CPloverApp&) = delete;

    static CPloverApp* Instance();

    // --- login identity and rights ---
    int m_nCompanyCode = 0;
    int m_nUserID = 0;
    QString m_strLoginName;
    QString m_strUserName;
    QString m_strPassword;
    int m_nUserLevel = 0;
    bool m_bSpecialLogin = false;
    float m_fLoginRate = 0;
    int m_nServer = 0;
    int m_nBasicCoID = -1;
    int m_nDefaultBaechaGroup = 0;
    int m_nSetSMSBaecha = 0;
    QString m_strInstallID;
    QString m_strComputerName;
    // rights: login fills them
    bool m_bRightRiderAdmin = false;
    bool m_bRightCustomerAdmin = false;
    bool m_bRightSettlement = false;
    bool m_bRightSendSms = false;
    bool m_bRightShowCount = false;
    bool m_bRightShowAmount = false;
    bool m_bRightExcel = false;
    bool m_bRightRiderCharge = false;
    bool m_bPcApproved = false;
    bool m_bRightRiderCount = false;
    bool m_bRightEditPastOrder = false;
    bool m_bAllCompanies = false;
    // flags of the login row that no screen reads (its columns 5, 6, 7 and 11)
    bool m_bRightFlag5 = false;
    bool m_bRightFlag6 = false;
    bool m_bRightFlag7 = false;
    bool m_bRightFlag11 = false;

    // One row of "ca_LoginAuth6", in column order.
    struct tagLoginRow {
        int nResult = 0;   // 0 refused, -1 wrong region, else the company code
        bool bRiderAdmin = false, bCustomerAdmin = false, bSettlement = false;
        bool bFlag5 = false, bFlag6 = false, bFlag7 = false;
        bool bSendSms = false, bShowCount = false, bShowAmount = false, bFlag11 = false, bExcel = false;
        bool bPcApproved = false;
        int nLevel = 0;    // 16-bit column
        float fRate = 0;
        bool bSpecialLogin = false;
        int nUserID = 0;
        bool bRiderCharge = false;
        QString strUserName;
        bool bRiderCount = false, bEditPastOrder = false;
        QString strKept;
        bool bAllCompanies = false;
        QString strSessionToken; // column 24: the accepted login's resume token
    };

    // Runs a dialog modally; the dialog's result code. Tests answer here.
    virtual int RunModal(class QDialog& dlg);
    // Overwrites and clears m_strPassword.
    void ForgetPassword();
    // Clears every right flag and the PC-approved flag.
    void ClearRights();
    // Runs "ca_LoginAuth6" on a statement of the main connection: 1 with the
    // row in `row`, 0 when no row came, -1 when the statement failed (its
    // diagnostic records in `diagnostics`), LOGIN_NO_SERVER when the
    // connection is lost and cannot be made again. A lost connection is made
    // again first and the login sent once more on it.
    enum : int { LOGIN_NO_SERVER = -2 };
    int LoginAuth(const QString& id, const QString& password, tagLoginRow& row, QStringList* diagnostics);
    // Takes the identity and rights of an accepted login row and reads the
    // per-operator profile values. The row's session token goes to
    // m_dbConfig.sessionToken: every later connection binds itself with it.
    void ApplyLogin(const tagLoginRow& row, const QString& id);
    // "BasicCoID", "DefaultBaechaGroup" and "SetSMSBaecha" under m_strLoginName.
    void LoadOperatorProfile();
    // --- end of login identity and rights ---

    // --- logged-in company and values of the run ---
    CObjCompany m_company;          // filled by InitMember; m_nCompanyID stays 0
    int m_nMemberState = 0;         // 0 locked, 2 suspended, else active
    int m_nOrderStateMode = 0;
    // 1 lets the board select dispatched orders of companies outside the own
    // group, with only the progress, pickup and completion actions.
    int m_nForeignOrderMode = 0;
    int m_nDefaultClientMode = 0;
    int m_nDefaultPriceType = 0;
    bool m_bShareGroupRiders = false;
    bool m_bRiderFunctions = false;
    QString m_strCardMerchantID;
    int m_nShareDefault = 15;
    // The company record's "대기 접수 우선" of the logged-in company, once saved.
    bool m_bWaitIntakeFirst = false;
    int m_nOrderRefreshTime = 5;
    QVector<tagCostType> m_arrCostItems;
    QVector<tagCostType> m_arrNewCostTypes;

    // Reads the company's member record; false when the company may not work.
    bool InitMember();
    // Seconds between automatic order refreshes; a value below 1 is taken as 1.
    void LoadOrderRefreshTime();
    void LoadCostItems();
    void LoadNewCostTypes();
    void WriteCuFindLog(int companyID, const QString& operatorName, int kind, int count);
    // The name of a customer who already has the address, or empty.
    QString CheckCustomerDupAddr(int companyID, const QString& address);
    // --- end of logged-in company ---

    // --- settings (profile section "SETTING") ---
    int m_nColHeight = 0;
    int m_nSound = 0;
    int m_nSound1 = 0;
    int m_nAutoWidth = 0;
    int m_nUseKey = 0;
    int m_nUseUplusKey = 0;
    QString m_strServerIP;
    QString m_strServerIP2;
    QString m_strKeyID0;
    QString m_strCancelNum;
    int m_nUplusCidType = 0;
    QString m_strUplusID;
    QString m_strUplusPwd;
    int m_nPopupType = 0;
    int m_nOrderMapType = 0;
    int m_nUseUplusCid = 0;
    int m_nUseWebCid = 0;
    int m_nRiderStateType = 0;
    int m_nCidCheck = 0;
    int m_nQuickMode = 0;
    int m_nQuickRiderInfoMode = 0;
    int m_nNewCuSaveMode = 0;
    bool m_bAutoRefresh = false;
    int m_nJustSave = 0;

    // Section "SETTING" from "COLHEIGHT" to "RIDER_STATE_TYPE", with defaults.
    void LoadSettings();
    // The start-up values "CidCheck", "QUICK_MODE", "QUICK_RIDER_INFO_MODE" and
    // "NEWCU_SAVE_MODE"; automatic refresh is always on after start-up.
    void LoadModeSettings();
    void ReadComputerName();
    // The installation id "SysInfo", made once and kept in the profile;
    // false when the profile could not keep a new one (it serves this run).
    bool LoadInstallID();
    // What the start-up says then: the profile cannot be written, and where.
    static QString InstallIdNotKeptText();
    void WriteBrowserEmulation();
    // The telephony password, kept in the secret store, never in the profile.
    bool SaveUplusPwd(const QString& password);
    // --- end of settings ---

    // --- server directory ---
    struct tagServerAddr {
        std::array<short, 4> nIP{};
        short nPort = 0;
        QString Address() const; // "%d.%d.%d.%d"
    };
    tagServerAddr m_msgServer;
    tagServerAddr m_dbServer;
    tagServerAddr m_updateServer;
    tagServerAddr m_mapServer;
    tagServerAddr m_webServer;
    // Reads the directory on a short connection of its own. When it fails,
    // m_bServerUnreachable tells whether the connection itself failed
    // (nothing shown yet) or the procedure did (its diagnostics shown).
    bool LoadServerDirectory();
    bool m_bServerUnreachable = false;
    // --- end of server directory ---

    // --- version and self-update ---
    int m_nVersion = 612;
    QString m_strUpVersion;
    QString m_strSha256;    // SHA-256 (hex) of the program the server offers
    QString m_strUpSha256;  // SHA-256 (hex) of the updater the server offers
    int m_nServerVersion = 0;
    // Server clock minus this PC's clock, taken at the version check.
    qint64 m_nServerTimeOffsetMs = 0;
    enum class VersionState { NotChecked, Equal, Newer, Older, QueryFailed };
    VersionState m_eVersionState = VersionState::NotChecked;

    // True when the server names this version (the server's time offset is
    // then taken); m_eVersionState tells why not.
    bool CheckVersion();
    // The start-up's version step: true to go on. Otherwise it has shown the
    // reason or run the update, and the start-up ends.
    bool RunVersionCheck();
    // The current time by the server's clock.
    QDateTime ServerNow() const;
    // --- end of version ---

    // --- map, region lookup and routes ---
    // Driving distance in kilometres between two map points, asked of the route
    // service at "SETTING"/"ROUTE_URL" (https only, certificate checked; an extra
    // CA file may be named in "SETTING"/"ROUTE_CAFILE"). 0 when the service gives
    // no usable answer. Blocks until the answer is read or the request fails.
    static float GetRouteDistance(int x1, int y1, int x2, int y2);
    // The same for two WGS84 positions (degrees).
    static float GetRouteDistanceLonLat(double lon1, double lat1, double lon2, double lat2);
    // The logged-in company measures a trip by the car route (company number
    // 1828); every other company by the straight line.
    bool MeasuresByRoute() const;
    // The distance of two map points as the logged-in company measures it:
    // GetRouteDistance or GetStraightDistance.
    float TripDistance(int x1, int y1, int x2, int y2) const;
    // Path and query of the route request, before the labels are encoded for the wire.
    static QString RoutePathAndQuery(double lon1, double lat1, double lon2, double lat2);
    // Metres after the first "totalDistance", up to the next ","; 0 without either.
    static float ParseRouteDistance(const QByteArray& body);
    // Every UTF-8 byte of the text as "%XX" (upper-case hexadecimal).
    static QString UrlEncodeUtf8(const QString& text);
    // Map grid <-> WGS84, distances and areas (CMapGeometry does the work).
    static QPointF MapToLonLat(int x, int y);
    static QPoint LonLatToMap(double longitude, double latitude);
    static float GetStraightDistance(int x1, int y1, int x2, int y2);
    static bool PointInPolygon(int x, int y, const QPoint* points, int count);
    // The administrative area of a map point, from the document's region files.
    QString GetDongName(int x, int y) const;
    // --- end of map ---

    // --- telephony control ---
    // Results of FtpDownload.
    enum : int {
        FTP_DONE = 1,             // fetched and verified, or already of the expected size
        FTP_LOCAL_FAILED = 0,     // the local file cannot be created or written
        FTP_NO_CONNECTION = -1,   // no connection object
        FTP_NOT_FOUND = -3,       // the file is not in the remote folder
        FTP_CONNECT_FAILED = -4,  // connecting or logging in failed
        FTP_AFTER_CONNECT = -5,   // an error after connecting, before the transfer
        FTP_NOT_VERIFIED = -6,    // short transfer, or size or SHA-256 differ from the server's
    };
    // DownloadPhoneControl's result when no download was due.
    static constexpr int PHONE_CONTROL_NOT_DUE = 2;

    // Folder of the telephony control file; empty: the program's own folder.
    QString m_strPhoneControlFolder;

    // Start-up check: when the control is switched on (m_nUseUplusKey) and its
    // file is missing, fetch it from the company web server ("%d.%d.%d.%d") by
    // FTP with the account of "SETTING"/"FTPUSER" and "SETTING"/"FTPPWD".
    // Returns FtpDownload's result, or PHONE_CONTROL_NOT_DUE.
    int DownloadPhoneControl(const QString& webServer, int port = 21);
    QString PhoneControlPath() const;
    // One passive-mode FTP download of remoteFolder + remoteFile into localPath.
    // The file counts as complete only when its length and SHA-256 equal the
    // server's size and the digest in "<remoteFile>.sha256" beside it; it is
    // written to a temporary file and renamed into place after that check.
    static int FtpDownload(const QString& server, int port, const QString& user,
                           const QString& password, const QString& remoteFolder,
                           const QString& remoteFile, const QString& localPath,
                           qint64 expectedSize, bool force);
    // The same, but the transfer is skipped only when the local file's SHA-256
    // equals the server's digest; an empty server copy counts as not verified.
    static int FtpDownloadIfChanged(const QString& server, int port, const QString& user,
                                    const QString& password, const QString& remoteFolder,
                                    const QString& remoteFile, const QString& localPath);
    // --- end of telephony control ---

    // --- reload marks and order cache ---
    QDateTime m_dtOrderRefresh;
    QDateTime m_dtRiderRefresh;
    // Server time of the last order row read; starts at the zero date-time.
    QDateTime m_dtLastRefresh{QDate(1899, 12, 30), QTime(0, 0)};
    // Send-log id from which the send-log reader continues (the full load's result).
    int m_nLastSendLogID = 0;
    // "ca_GetTake" of the document's full load.
    int m_nTakeMode = 0;
    // --- end of reload marks ---

    // --- start-up and commands ---
    // The start-up sequence that creates the windows lives above this layer
    // (CPloverMainApp); it sets m_bQuitRequested when it ends the run without a window.
    bool m_bQuitRequested = false;
    // "%s - Ver %0.2f" with the coalition name.
    QString MainTitle() const;
    CPloverDoc* Document() const { return m_pDoc; }
    void OnAppAbout();
    // The region choice when none is stored: IDOK with the chosen region.
    virtual int RunServerChoice(int& region);
    // The document's region lookup while a document is open (set by the document).
    std::function<QString(int x, int y)> m_fnDongName;
    // --- end of start-up and commands ---

    // --- display state shared by the screens ---
    std::array<int, 10> m_nStateCount{};
    std::array<QColor, 11> m_clrRecord{};
    std::array<bool, 12> m_bShowList{};
    std::array<bool, 6> m_bCarFilter{};
    bool m_bShowSupportOrders = true;
    std::array<QString, 9> m_strCancelReasons{};
    QMargins m_rcTabMargin{1, 5, 2, 2};
    QColor m_clrBack;
    QBrush m_brushBack; // of m_clrBack: the background of dialogs
    // Gives a dialog the application's background: the dialog itself, its
    // labels, lists and edits (a control with a colour of its own sets it
    // after this call).
    static void PaintDialogBackground(QWidget* dialog);
    CImageList m_imageList;
    CPloverDoc* m_pDoc = nullptr;
    // --- end of display state ---

    // --- main connection and executors ---
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    bool m_bConnected = true;
    CDbConfig m_dbConfig;

    // Connects the main connection; once logged in, binds it to the
    // operator's session (ResumeSession). False when either fails.
    virtual bool ConnectDatabase();
    void DisconnectDatabase();
    void Reconnect();
    // Binds the main connection to the session of m_dbConfig.sessionToken
    // (CDbConfig::ResumeSession's result). A token the server refuses is
    // dropped: the run is then logged out, and the calls that need the
    // session fail with the server's diagnostic.
    int ResumeSession();
    // The logout: ends the session on the server ("ca_SessionEnd") and drops
    // the token. Nothing is reported.
    void EndSession();
    // How a call that failed is answered.
    enum class OnFailure {
        Show,   // the diagnostic boxes (at most three), or one plain sentence
                // for a lost connection; then the connection is made again
        Return, // nothing shown, nothing repaired: the caller gets the code
                // and the diagnostic records and decides
        Log,    // nothing shown: the records go to the log; then the
                // connection is made again
    };
    // Runs "{ call ...}" on the caller's statement; the ODBC return code, or
    // SQL_ERROR (-1) when the call was not run. A failure's records go to
    // `diagnostics` when given.
    short Run(CDbStmt& stmt, const CDbCall& call, OnFailure onFailure, QStringList* diagnostics = nullptr);
    // Runs the call and reads the procedure's return value (CDbStmt::TakeValue);
    // 0 after a database failure or when not run, -1 after an exception.
    // LastCallFailed() tells the zeros apart.
    int RunReturn(const CDbCall& call, OnFailure onFailure, QStringList* diagnostics = nullptr);

    // The executors the document uses: Run and RunReturn with a fixed answer.
    // Exec shows (Show), ExecReturn is silent (Log), ExecDirect only reports
    // (Return: SQL_ERROR when the connection is down or no statement can be
    // made on it).
    short Exec(CDbStmt& stmt, const CDbCall& call) { return Run(stmt, call, OnFailure::Show); }
    int ExecReturn(const CDbCall& call) { return RunReturn(call, OnFailure::Log); }
    short ExecDirect(CDbStmt& stmt, const CDbCall& call) { return Run(stmt, call, OnFailure::Return); }
    // The return value of a procedure that also returned rows, read after the fetch.
    int ReadReturnValue();
    bool LastCallFailed() const { return m_bLastCallFailed; }
    quint64 ConnectionGeneration() const { return m_nConnGeneration; }

    static bool FileExists(const QString& path);
    static QString FindExcelDriver();
    // The driver list walk of FindExcelDriver, on a NUL-separated list.
    static QString PickExcelDriver(const char* list, size_t size);

    // True when the diagnostic records tell of a lost or refused connection
    // (SQLSTATE class 08, 57P01-57P03) rather than a failed procedure.
    static bool IsConnectionFailure(const QStringList& diagnostics);
    // The driver's own view: the main connection is gone.
    bool ConnectionDead() const;
    // What the operator reads when the connection was lost: re-made, or the
    // server could not be reached.
    static QString ConnectionLostText(bool reconnected);
    // After a failed statement on the main connection: when its records tell
    // of a lost connection, makes it again and shows ConnectionLostText
    // (nothing else to show); false for any other failure. A server that
    // cannot be reached is told once, in a notice (OutageNotice) that does
    // not wait and closes when a connection is made again.
    bool RepairLostConnection(const QStringList& diagnostics);
    static QString OutageNotice() { return QStringLiteral("server-unreachable"); }

    // "SQLSTATE:%s, NativeError:%d, 진단정보:%s" for the first records of a handle.
    static QStringList Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int maxRecords);
    // One box titled "진단 정보" per record, at most maxBoxes.
    static void ShowDiagnosticBoxes(const QStringList& diagnostics, int maxBoxes);

private:

protected:
    std::unique_ptr<CNamedLock> m_pInstanceLock;

private:
    // After a failed call on the main connection: what onFailure asks.
    void AnswerFailure(const QStringList& diagnostics, OnFailure onFailure);
    static int FtpFetch(const QString& server, int port, const QString& user, const QString& password,
                        const QString& remoteFolder, const QString& remoteFile, const QString& localPath,
                        qint64 expectedSize, bool force, bool ifChanged);

    bool m_bLastCallFailed = false;
    quint64 m_nConnGeneration = 1;
};
