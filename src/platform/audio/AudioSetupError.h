#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

// A failed step of opening the audio input: the step's text and its result code.
class AudioSetupError : public std::runtime_error {
public:
    static constexpr std::size_t kMaxOperationLength = 255;

    AudioSetupError(const std::string& operation, int32_t code);

    const std::string& operation() const { return operation_; }
    int32_t code() const { return code_; }
    // The code as its four characters between single quotes when all four are printable,
    // otherwise as a number.
    static QString formatCode(int32_t code);
    // "Error: <operation> (<code>)".
    QString describe() const;

private:
    std::string operation_;
    int32_t code_;
};
