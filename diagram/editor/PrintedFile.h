// A print into a file (a PDF) written whole or not at all: the printer prints into a temporary
// file beside the one chosen ("NAME.XXXXXX"), which takes the chosen file's place only once the
// print has ended and its file is whole. A print that is cancelled, fails or is cut short by the
// end of the process leaves no file under the chosen name (an old one stays as it was); the
// temporary file is on record while it exists (TemporaryFiles), so that one a killed print left
// goes at the next start of the program, and the next print into the same file clears it as well.
// A printer that prints on paper is left as it is.
#pragma once

#include <QString>

class QPrinter;

class PrintedFile
{
public:
    // Clears what earlier prints into the printer's file left behind, makes the temporary file
    // and has the printer print into it.
    explicit PrintedFile(QPrinter* printer);
    // A print that was not committed is given up: the temporary file goes. The printer prints
    // into the chosen file's name again.
    ~PrintedFile();

    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    // Whether the print can begin (the temporary file could be made, or the printer prints on
    // paper); getErrorString() tells why not.
    bool isReady() const { return bReady; }
    // Once the painter has ended: puts the printed file in the chosen one's place when it is whole
    // and on the disk; false with the reason otherwise (the temporary file then goes): the
    // system's words where the disk took no more of it ("No space left on device").
    bool commit();
    // Gives the print up: the temporary file goes.
    void cancel();
    // The same for a print whose painter could not end: getErrorString() then tells why the file
    // could not be written ("No space left on device").
    void cancelFailed();
    // The temporary file printed into; empty when the printer prints on paper.
    QString getTemporaryName() const { return stringTemporary; }
    QString getErrorString() const { return stringError; }

    // Removes the temporary files "NAME.XXXXXX" that a killed print into `fileName` left beside
    // it (empty, or a PDF without its end); returns how many went.
    static int clearStale(const QString& fileName);

private:
    QPrinter* printer;
    QString stringFileName;
    QString stringTemporary;
    QString stringError;
    bool bReady = false;
};
