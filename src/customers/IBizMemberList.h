#pragma once
// A window that lists the member customers of a business client and can
// read them again (the business-client editor, for the customer search
// that moves customers into the client).
class IBizMemberList {
public:
    virtual ~IBizMemberList() = default;
    virtual void LoadMembers(int bizID) = 0;
};
