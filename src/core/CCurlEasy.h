#pragma once
// One libcurl easy handle, created after the library's one-time set-up and
// cleaned up with its owner. Only the network code includes this header.
#include <curl/curl.h>

class CCurlEasy {
public:
    CCurlEasy();
    ~CCurlEasy();
    CCurlEasy(const CCurlEasy&) = delete;
    CCurlEasy& operator=(const CCurlEasy&) = delete;

    CURL* get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    CURL* m_handle = nullptr;
};
