#pragma once

#include "core/einvalidgraphic.h"

// A fatal libjpeg error; code is libjpeg's message code (J_MESSAGE_CODE).
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code)
        : EInvalidGraphic(QStringLiteral("JPEG-Fehler #%1").arg(code)), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};
