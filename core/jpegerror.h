#pragma once

#include "core/invalidpictureerror.h"

// A fatal libjpeg error; code is libjpeg's message code (J_MESSAGE_CODE).
class JpegError : public InvalidPictureError {
public:
    explicit JpegError(int code)
        : InvalidPictureError(QStringLiteral("JPEG-Fehler #%1").arg(code)), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};
