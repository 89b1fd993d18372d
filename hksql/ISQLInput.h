// The statement file of the SQL shell: opened by name (or any readable device), decoded in the
// encoding that its byte-order mark names, else the chosen one, else the locale's, and handed out
// line by line in UTF-8. Needs neither a terminal nor a database.
#pragma once

#include <memory>
#include <string>

class QFile;
class QIODevice;
class QStringDecoder;

class ISQLInput
{
public:
    ISQLInput();
    ~ISQLInput();

    ISQLInput(const ISQLInput&) = delete;
    ISQLInput& operator=(const ISQLInput&) = delete;

    // Opens a file, its name taken in the locale's encoding. On failure `*pstringReason` holds the
    // system's reason and nothing is open.
    bool openFile(const char* pszFile, std::string* pstringReason);
    // Reads from an open device that the caller keeps.
    void setDevice(QIODevice* pdevice);
    bool isOpen() const { return pdevice != nullptr; }

    // The encoding of files without a byte-order mark; false when no decoder knows the name.
    bool setEncoding(const char* pszEncoding);

    // The next line in UTF-8 with a line end ('\n'; a CR before it is dropped); false at the end.
    bool readLine(std::string* pstringLine);

private:
    std::unique_ptr<QFile> pfile;
    QIODevice* pdevice = nullptr;
    std::string stringEncoding;
    std::unique_ptr<QStringDecoder> pdecoder;
    std::string stringBuffer; // decoded text not yet handed out
    size_t nBufferStart = 0; // where the text not yet handed out begins in stringBuffer
    bool bAtEnd = false;
};
