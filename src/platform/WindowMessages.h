#pragma once
// Ids of the program's own window messages. A message sent to a window on the
// same thread is a direct call; a posted one is queued. Data changes do not
// travel as messages: they are the document's notices (CChangeHub), and the
// send log's rows go to the document.

constexpr int WM_USER = 0x0400;

constexpr int UM_FINDWORD_CLEAR = 100;                 // owner -> its find-word dialog (sent)
constexpr int UM_POPUP_PICKED = WM_USER + 102;         // picked row index, -1 none (sent)
constexpr int UM_CTI_CONNECT = WM_USER + 105;          // frame -> phone-line window (posted)
constexpr int UM_CELL_SELECTED = WM_USER + 110;        // cell data (sent)
constexpr int UM_CHAR_PICKED = WM_USER + 111;          // character code (sent)
constexpr int UM_CELL_DBLCLK = WM_USER + 112;          // cell data (sent)
constexpr int UM_RIDER_ORDERS_CHANGED = WM_USER + 120; // rider id, the rider's order list (sent)
constexpr int UM_RIDER_CHANGED = WM_USER + 121;        // rider id (sent)
constexpr int UM_OPEN_ORDER = WM_USER + 1000;          // order id (sent)
constexpr int UM_SOCKET_RECEIVE = WM_USER + 1001;      // the socket (sent)
constexpr int UM_SOCKET_CLOSE = WM_USER + 1002;        // the socket (sent)
constexpr int UM_CTI_STATE = WM_USER + 1003;           // phone-line window -> frame (sent)
constexpr int UM_ACEDIT_NOTIFY = WM_USER + 1200;       // autocomplete field -> its parent (sent)

constexpr int UM_MAP_LOADED = WM_USER + 1706;          // map view -> its dialog (posted)
constexpr int UM_POPUP_NOTIFY = WM_USER + 9037;        // popup -> its owner: 1 clicked, 2 state, 3 moved (sent)
