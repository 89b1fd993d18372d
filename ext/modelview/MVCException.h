// The exception of the model/view framework: raised for fatal editor and thread errors; the
// caller catches it and reports it.
#pragma once

#include <QString>
#include <exception>

class QWidget;

class MVCException : public std::exception
{
public:
    explicit MVCException(const QString& text);

    const char* what() const noexcept override { return utf8.constData(); }
    QString getText() const { return text; }
    // Shows the text in a critical message box (through the modal seam) and returns.
    void report(QWidget* parent = nullptr) const;

private:
    QString text;
    QByteArray utf8;
};
