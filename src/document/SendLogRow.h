#pragma once
// One row of the send log: what another client (or the server) changed.
// The send-log reader fetches the rows and hands them to the document
// (CPloverDoc::ApplySendLog) on the user-interface thread.
struct SENDLOG {
    enum Type {
        TypeNotice = 11,          // value B: the notice id
        TypeOrderChanged = 16,    // value B: the order id
        TypeDispatchRequest = 21, // value B: the order id
        TypeDispatchCancel = 22,  // value B: the order id
        TypeShutdown = 30,        // value B: 44 at the end of business
        TypeRefreshTime = 31,     // the order refresh interval changed
        TypeWebCid = 32,          // value B: the web caller-ID record id
    };
    int nLogID = 0;
    int nValueA = 0;
    int nValueB = 0;
    int nType = 0;
};
