// The SQL file model: its editor in the tab widget or an MDI area, reading in the detected
// encoding and writing UTF-8, the close question (Escape cancels), an unwritable file staying
// modified, the modified flag following the editor, find, go-to and the tree row.
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLListViewItemFile.h"
#include "SQLTextFile.h"
#include "SmallDisk.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VtTest.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>

using hkwidgets::TextEditor;

namespace {

// An unreadable file gives a marker text instead of an empty array, so a comparison with the
// expected bytes fails visibly and a missing file can't pass for an empty one.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The QFile closes when the helper returns, so the bytes are on disk before the next step reads
// them. A failed QVERIFY leaves this helper only: the failure is recorded, but the calling test
// runs on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Call it with the editor open. Before an opening, and after a close, getSQLFileEditor() gives
// null. The pointer belongs to one opening, so fetch it again after the file is closed and
// reopened.
TextEditor* liveEditor(SQLFile* file)
{
    return file->getSQLFileEditor()->getEditorArea()->getEditors().first();
}

// A file without the open-with-editor flag whose editor opens in a tab widget.
struct InTabs
{
    // Members are destroyed in reverse order, so the file goes before the tab widget that it was
    // given as its editor's parent. Keep the widget declared first.
    hkwidgets::TabWidget tabs;
    SQLFile file {nullptr, nullptr};
    InTabs() { file.setEditorParent(&tabs); }
};

// A file in a tab widget, read from `name` when its editor opens.
struct OpenFile
{
    hkwidgets::TabWidget tabs;
    SQLConnection connection;
    SQLFile* file;

    // This only sets the file up. Reading waits for slotOpenEditor(), so a test may still create,
    // change or leave out the file on disk after this constructor has run.
    explicit OpenFile(const QString& name)
    {
        tabs.resize(700, 500);
        file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        file->setOpenWithEditor(true);
        file->setFileName(name);
    }
    // Writes the file, opens its editor and types `typed` at the start.
    void openTyped(const QByteArray& bytes, const QString& typed)
    {
        // The bytes have to be there before the opening, because that is when the file is read;
        // without them the opening would warn as in missingFileWarns().
        writeFile(file->getFileName(), bytes);
        file->slotOpenEditor();
        // The text goes in through the document, as an edit does, so the modified flags of the
        // editor and the model are raised. Tests that save or close afterwards depend on that.
        liveEditor(file)->document()->insert(typed, 0, 0);
    }
};

} // namespace

// Each private slot is a test, and a slot with the suffix _data supplies the rows for the test of
// the same name. Where a dialog may come up, a ScriptedAnswers object is created before the step
// that asks: it records the requests and hands out the answers pushed so far.
class TestSqlFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and, where there are data rows, before each row,
    // so rows don't share a home either.
    void init() { vttest::freshHome(); }

    void construction()
    {
        SQLFile file(nullptr, "f");
        QCOMPARE(file.getHighlight(), QStringLiteral("SQL"));
        QVERIFY(file.getSQL().isEmpty());
        QCOMPARE(file.getFileSpec(), QStringLiteral("SQL (*.sql)"));
        QCOMPARE(file.getFileExtension(), QStringLiteral(".sql"));
        QCOMPARE(file.getIcon().size(), QSize(16, 16));
        QVERIFY(!file.getConnection());
        QVERIFY(!file.getSQLFileEditor());
        SQLConnection c;
        // A file made through the connection has to point back to it, unlike the one above, which
        // was built with null and reports none.
        SQLFile* child = c.getNewSQLFile(QString());
        QCOMPARE(child->getConnection(), &c);
    }

    void editorOpensAsAPage()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("orders.report.sql"));
        writeFile(name, "select * from orders;\n");
        OpenFile o(name);
        QVERIFY(o.file->slotOpenEditor());
        SQLFileEditor* editor = o.file->getSQLFileEditor();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("SQLFileEditor"));
        QCOMPARE(o.tabs.currentPage(), editor);
        // Only the last suffix is dropped from the title: orders.report.sql becomes orders.report,
        // not orders.
        QCOMPARE(o.tabs.pageTitle(editor), QStringLiteral("orders.report"));
        QCOMPARE(editor->getSQL(0), QStringLiteral("select * from orders;\n"));
        QVERIFY(o.file->getLoaded());
        QVERIFY(!o.file->getModified());
        QCOMPARE(liveEditor(o.file)->highlight(), QStringLiteral("SQL"));
        // A second opening only focuses the editor.
        QVERIFY(o.file->slotOpenEditor());
        QCOMPARE(o.file->getSQLFileEditor(), editor);
        QCOMPARE(o.tabs.pageCount(), 1);
        // Renaming the file while its page is open has to retitle that page at once; an empty name
        // shows as Untitled.
        o.file->setFileName(QString());
        QCOMPARE(o.tabs.pageTitle(editor), QStringLiteral("Untitled"));
    }

    void newFileStartsEmptyWithoutAWarning()
    {
        ModalSeam::ScriptedAnswers answers;
        // The braces matter: OpenFile o(QString()) would declare a function named o instead of
        // creating an object.
        OpenFile o {QString()};
        QVERIFY(o.file->slotOpenEditor());
        QCOMPARE(o.tabs.pageTitle(o.file->getSQLFileEditor()), QStringLiteral("Untitled"));
        QVERIFY(o.file->getSQL().isEmpty());
        QCOMPARE(answers.requests().size(), 0);
    }

    void missingFileWarns()
    {
        QTemporaryDir dir;
        ModalSeam::ScriptedAnswers answers;
        const QString name = dir.filePath(QStringLiteral("gone.sql"));
        OpenFile o(name);
        o.file->slotOpenEditor();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Model View SQL"));
        // The whole text is compared, so this also fixes that no reason follows the name here,
        // unlike the message for a device or a pipe.
        QCOMPARE(answers.requests().at(0).text, QStringLiteral("Could not open ") + name);
        QVERIFY(o.file->getSQL().isEmpty());
    }

    // A device would be read until memory runs out and a pipe would wait for a writer for ever:
    // opening either warns at once, and says the file was left as it is; nothing of it opens.
    void devicesAndPipesWarn()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.sql"));
        // A named pipe with no process at its other end: a plain blocking open for reading would
        // hang the test here. encodeName() turns the path into the bytes the system call expects.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        for (const QString& name : {QStringLiteral("/dev/zero"), pipe}) {
            // Created anew for each name, so the count of one request below holds for this name
            // alone.
            ModalSeam::ScriptedAnswers answers;
            OpenFile o(name);
            QVERIFY(!o.file->slotOpenEditor());
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().at(0).text,
                QStringLiteral("Could not open ") + name + QStringLiteral("\n\nThe file was left as it is."));
            QVERIFY(o.file->getSQL().isEmpty());
            QVERIFY(o.file->getUnreadable());
            QVERIFY(!o.file->getSQLFileEditor());
            // The save has to be refused too. The model holds an empty text for a file it never
            // read, and that text must not go out in place of the real content.
            QVERIFY(!o.file->slotSave());
        }
    }

    // A file marked as UTF-8 or UTF-16 text that is not valid in it is refused, with the reason:
    // a save would write replacement characters over the bytes that were not read.
    void invalidTextOfItsMarkIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        // In UTF-8, E9 announces a character of three bytes, but a quote follows it. The text
        // would be fine as windows-1252; the mark at the start rules that reading out.
        QTest::newRow("utf-8") << QByteArray("\xef\xbb\xbfselect 'caf\xe9';\n") << "UTF-8";
        // C3 starts a character of two bytes and the file ends there, so the error shows only when
        // the decoder is asked about its end state, not in the bytes before.
        QTest::newRow("utf-8 cut in a character") << QByteArray("\xef\xbb\xbfselect '\xc3") << "UTF-8";
        // The length is passed because the text contains zero bytes, at which a plain literal
        // would be cut. After the mark come 73 00, then 00 D8, which is the high surrogate D800,
        // then 78 00, an x where the low surrogate should be.
        QTest::newRow("utf-16, a lone surrogate") << QByteArray("\xff\xfes\0\x00\xd8x\0", 8) << "UTF-16LE";
        // Five bytes: the mark, 73 00 for the s, and a single 71 that is only half of a UTF-16
        // unit.
        QTest::newRow("utf-16, an odd byte at the end") << QByteArray("\xff\xfes\0q", 5) << "UTF-16LE";
    }

    void invalidTextOfItsMarkIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("marked.sql"));
        writeFile(name, bytes);
        ModalSeam::ScriptedAnswers answers;
        OpenFile o(name);
        QVERIFY(!o.file->slotOpenEditor());
        QCOMPARE(answers.requests().size(), 1);
        // The two-argument arg() fills in both values in one pass, so a percent sign within the
        // path is not taken for a placeholder. The encoding replaces both places of %2.
        QCOMPARE(answers.requests().at(0).text,
            QStringLiteral("Could not open %1\n\nThe file is marked as %2 text, but not all of it is valid %2.\n\n"
                           "The file was left as it is.")
                .arg(name, encoding));
        QVERIFY(o.file->getUnreadable());
        QVERIFY(!o.file->getSQLFileEditor());
        QVERIFY(!o.file->slotSave());
        // Neither the refused opening nor the refused save may have touched the file: it still has
        // the bytes written above.
        QCOMPARE(readAll(name), bytes);
        QString text;
        QString reason;
        // The reader is also called directly, without a model: it reports failure by its result
        // and hands the reason back through the last argument.
        QVERIFY(!SQLTextFile::doRead(name, &text, &reason));
        QVERIFY(!reason.isEmpty());
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The accented letters and the euro sign take different bytes in each encoding below, so a
        // wrong guess changes the text instead of going unnoticed.
        const QString text = QStringLiteral("select 'Grüße, café' from dual; -- € ok\n");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << text.toUtf8() << text;
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbf") + text.toUtf8() << text;
        QByteArray utf16("\xff\xfe", 2);
        // UTF-16 is built by hand with the low byte first, to match the mark FF FE. The euro sign,
        // U+20AC, becomes AC 20.
        for (const QChar c : text) {
            utf16.append(char(c.unicode() & 0xff));
            utf16.append(char(c.unicode() >> 8));
        }
        QTest::newRow("utf-16 with byte-order mark") << utf16 << text;
        // The literal is split after \xdf because the following e is a hex digit and would be
        // drawn into the escape. Byte 80 is the euro sign in windows-1252, while in Latin-1 it
        // would be a control character.
        QTest::newRow("windows-1252") << QByteArray("select 'Gr\xfc\xdf"
                                                    "e, caf\xe9' from dual; -- \x80 ok\n")
                                      << text;
        // Byte 81 has no character assigned in windows-1252. It is expected as U+0081 and has to
        // come back as the same byte, so that even such a file survives a save.
        QTest::newRow("latin-1 beyond windows-1252")
            << QByteArray("x \x81 y\n") << QStringLiteral("x \u0081 y\n");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    // Whatever the file was written in, it reads as the same text and is written back in the same
    // bytes.
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("in.sql"));
        writeFile(name, bytes);
        SQLFile file(nullptr, nullptr);
        QVERIFY(file.doDataRead(name));
        QCOMPARE(file.getSQL(), text);
        // Four of the rows give the same text from different bytes. The file object must therefore
        // remember the encoding and the mark from the read; the text alone could not bring the
        // bytes back.
        QVERIFY(file.doDataWrite(name));
        QCOMPARE(readAll(name), bytes);
    }

    // A file opened, edited in its editor (a line typed at its start) and saved keeps
    // its encoding and its mark: the lines the user did not touch keep their bytes.
    void editedFileKeepsItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("utf-8") << QByteArray() << "UTF-8";
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbf") << "UTF-8";
        QTest::newRow("utf-16le") << QByteArray("\xff\xfe") << "UTF-16LE";
        QTest::newRow("utf-16be") << QByteArray("\xfe\xff") << "UTF-16BE";
    }

    void editedFileKeepsItsEncoding()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, encoding);
        // A new encoder for each call keeps no state between pieces. It writes no byte-order mark
        // by default, so the mark is added by hand where the file starts.
        const auto encoded = [&encoding](const QString& text) {
            QStringEncoder encoder(encoding.toLatin1().constData());
            return QByteArray(encoder.encode(text));
        };
        // The sample mixes CRLF and LF line ends and has one character outside the basic plane,
        // which takes a surrogate pair in UTF-16. Losing either would change lines the user did
        // not touch.
        const QString lines = QStringLiteral("select 'Grüße, café' from dual; -- € ok\r\n"
                                             "-- 𝄞 beyond the basic plane\r\nselect 2;\n");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("edited.sql"));
        const QByteArray before = mark + encoded(lines);
        ModalSeam::ScriptedAnswers answers;
        OpenFile o(name);
        o.openTyped(before, QStringLiteral("-- typed\r\n"));
        // The CRLF ends have to be visible in the text as they are; if they were turned into LF
        // here, the save could not restore them.
        QCOMPARE(o.file->getSQL(), QStringLiteral("-- typed\r\n") + lines);
        QVERIFY(o.file->slotSave());
        // The mark stays in front of the typed line and appears once. If it were kept as part of
        // the text, the insertion at position 0 would push it into the middle of the file.
        QCOMPARE(readAll(name), mark + encoded(QStringLiteral("-- typed\r\n")) + encoded(lines));
        QVERIFY(answers.requests().isEmpty());
    }

    // Bytes FF FE that open a file which is no UTF-16 text (an 8-bit text that starts with
    // "ÿþ") do not make it one: the file is refused, and left as it is.
    void markOfTextThatIsNoneIsRefused()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("notutf16.sql"));
        const QByteArray bytes("\xff\xfeselect 'caf\xe9';\r\nselect 22;\r\n");
        // The even length rules out the odd last byte as the reason. No pair after the mark is a
        // surrogate either: f and E9 read as U+E966, CR and LF as U+0A0D. So the refusal expected
        // below needs a stricter check than those two.
        QCOMPARE(bytes.size() % 2, 0);
        writeFile(name, bytes);
        ModalSeam::ScriptedAnswers answers;
        OpenFile o(name);
        QVERIFY(!o.file->slotOpenEditor());
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(answers.requests().at(0).text.contains(QStringLiteral("not all of it is valid UTF-16LE")),
            qPrintable(answers.requests().at(0).text));
        QVERIFY(!o.file->slotSave());
        QCOMPARE(readAll(name), bytes);
    }

    void emptyTextTruncates()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("t.sql"));
        writeFile(name, "select 1;");
        SQLFile file(nullptr, nullptr);
        file.setFileName(name);
        // An empty text is still a text to save: the file must shrink from 9 bytes to 0, neither
        // skipped nor removed. No editor is open, so the text comes straight from the model.
        file.setSQL(QString());
        QVERIFY(file.slotSave());
        QVERIFY(QFileInfo::exists(name));
        QCOMPARE(QFileInfo(name).size(), 0);
    }

    // A file that cannot be written is reported, stays modified, and the old file is untouched.
    void unwritableFileStaysModified()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("kept.sql"));
        writeFile(name, "select 'old';");
        OpenFile o(name);
        o.file->slotOpenEditor();
        liveEditor(o.file)->selectAll(true);
        liveEditor(o.file)->replaceSelectedText(QStringLiteral("select 'new';"));
        QVERIFY(o.file->getModified());
        // The folder vanishes: nothing can be written there.
        o.file->setFileName(dir.filePath(QStringLiteral("missing/kept.sql")));
        // Created only now, so it counts the requests of the save and not those of the opening.
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!o.file->slotSave());
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
        QVERIFY(answers.requests().at(0).text.startsWith(QStringLiteral("Could not open ")));
        // The flags of both the model and the editor have to survive the failed save. Clearing
        // either would make the unsaved text look saved, and the close below might not ask.
        QVERIFY(o.file->getModified());
        QVERIFY(liveEditor(o.file)->isModified());
        QCOMPARE(readAll(name), QByteArray("select 'old';"));
        // Closing still asks, and Escape keeps the work.
        answers.push(ModalSeam::Answer::cancel());
        QVERIFY(!o.file->slotCloseEditor());
        QCOMPARE(o.file->getSQL(), QStringLiteral("select 'new';"));
    }

    // A save over the file on a disk with one page less than the text needs: the reason is told,
    // the file stays modified, and the old file is left whole.
    void fullDiskKeepsOldFile()
    {
        // The macro declares the disk used below, or skips the test where none can be had.
        VT_SMALL_DISK_OR_SKIP(disk)
        const QString name = disk.filePath(QStringLiteral("kept.sql"));
        // 14 bytes for the first line, 20000 dashes and a line end make 20015 bytes, enough to
        // span several pages, so running out of room can strike partway through the text.
        const QByteArray old = "select 'old';\n" + QByteArray(20000, '-') + "\n";
        writeFile(name, old);
        OpenFile o(name);
        o.file->slotOpenEditor();
        liveEditor(o.file)->document()->insert(QStringLiteral("-- typed\n"), 0, 0);
        QVERIFY(o.file->getModified());
        // The text to save is the old one plus the 9 bytes of the typed line, 20024 in all. The
        // room is taken away only after the opening and the edit, so that just the save runs into
        // the full disk.
        QVERIFY(disk.leaveRoomShortOf(old.size() + 9));
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!o.file->slotSave());
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
        QCOMPARE(answers.requests().at(0).text,
            QStringLiteral("Could not write %1\n\nNo space left on device").arg(name));
        QVERIFY(o.file->getModified());
        QVERIFY(readAll(name) == old);
        // Closing still asks, and Escape keeps the work.
        answers.push(ModalSeam::Answer::cancel());
        QVERIFY(!o.file->slotCloseEditor());
    }

    // The model's flag follows the editor: typing marks it, a save clears both, and typing after
    // the save marks it again.
    void modifiedFollowsTheEditor()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("m.sql"));
        OpenFile o(name);
        // The spy is connected before the editor opens, so it can't miss the change to true that
        // the typing causes.
        QSignalSpy spy(o.file, &MVCModelFile::signalChangedModification);
        o.openTyped("select 1;", QStringLiteral("x"));
        TextEditor* e = liveEditor(o.file);
        QVERIFY(o.file->getModified());
        QVERIFY(spy.contains(QVariantList {true}));
        QVERIFY(o.file->slotSave());
        QVERIFY(!o.file->getModified());
        QVERIFY(!e->isModified());
        QCOMPARE(readAll(name), QByteArray("xselect 1;"));
        // The same editor is used on after the save, which shows that its link to the model's flag
        // is still there and that the cleared flag can be raised again.
        e->document()->insert(QStringLiteral("y"), 0, 0);
        QVERIFY(o.file->getModified());
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer"); // a standard button; -1: Escape
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("escape cancels") << -1 << false << QByteArray("select 1;");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << QByteArray("select 1;");
        QTest::newRow("lose changes") << int(QMessageBox::No) << true << QByteArray("select 1;");
        // Yes is the one answer that puts the typed line on disk. No closes as well but leaves the
        // old bytes, which tells the two closing answers apart.
        QTest::newRow("save") << int(QMessageBox::Yes) << true << QByteArray("-- changed\nselect 1;");
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, onDisk);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("q.sql"));
        OpenFile o(name);
        MVCControllerListView tree;
        // This gives the file a row in a tree, so the closing below is tested with a row attached.
        o.file->getListViewItem(&tree);
        o.openTyped("select 1;", QStringLiteral("-- changed\n"));
        ModalSeam::ScriptedAnswers answers;
        // The answer must be waiting before slotCloseEditor() is called, since the question is
        // asked within that call. Escape is no standard button, so -1 takes the separate cancel().
        answers.push(answer < 0 ? ModalSeam::Answer::cancel()
                                : ModalSeam::Answer::button(QMessageBox::StandardButton(answer)));
        QCOMPARE(o.file->slotCloseEditor(), closes);
        QCOMPARE(answers.requests().size(), 1);
        // The question every document asks, naming the file.
        const ModalSeam::Request& r = answers.requests().at(0);
        QCOMPARE(r.kind, ModalSeam::KindMessage);
        QCOMPARE(r.title, QStringLiteral("Vantorel"));
        QCOMPARE(r.text, QStringLiteral("Save changes to q.sql?"));
        QCOMPARE(r.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(r.defaultButton, QMessageBox::Yes);
        QCOMPARE(readAll(name), onDisk);
        if (closes) {
            QVERIFY(!o.file->getSQLFileEditor());
            // A file that opens with its editor gives up its text on closing and reads it again at
            // the next opening. Compare textKeptWithoutOpenWithEditor(), where the text stays.
            QVERIFY(o.file->getSQL().isEmpty());
            QVERIFY(!o.file->getLoaded());
            QVERIFY(!o.file->getModified());
        } else {
            QVERIFY(o.file->getSQLFileEditor());
            QCOMPARE(o.file->getSQL(), QStringLiteral("-- changed\nselect 1;"));
            QVERIFY(o.file->getModified());
        }
    }

    void failedSaveKeepsTheEditorOpen()
    {
        QTemporaryDir dir;
        OpenFile o(dir.filePath(QStringLiteral("s.sql")));
        o.openTyped("select 1;", QStringLiteral("x"));
        o.file->setFileName(dir.filePath(QStringLiteral("no/s.sql")));
        ModalSeam::ScriptedAnswers answers;
        // Yes asks for a save into a folder that does not exist. The save fails, so the closing
        // has to stop there, or the typed text would be lost.
        answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
        QVERIFY(!o.file->slotCloseEditor());
        QVERIFY(o.file->getSQLFileEditor());
        QCOMPARE(answers.requests().size(), 2); // the question, then the warning
    }

    void closingTheWindowAsksTheFile()
    {
        QTemporaryDir dir;
        OpenFile o(dir.filePath(QStringLiteral("w.sql")));
        o.openTyped("select 1;", QStringLiteral("x"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::cancel());
        // Closing the widget itself has to lead to the same question as slotCloseEditor(). A
        // refused close makes QWidget::close() return false.
        QVERIFY(!o.file->getSQLFileEditor()->close());
        QVERIFY(o.file->getSQLFileEditor());
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        // The QPointer turns null when the widget is destroyed, so it can be watched without
        // touching a dead object.
        QPointer<SQLFileEditor> editor = o.file->getSQLFileEditor();
        QVERIFY(editor->close());
        QVERIFY(!o.file->getSQLFileEditor());
        // The file lets go of its editor at once, but the widget may be deleted only when events
        // are processed, so this check waits for it.
        QTRY_VERIFY(!editor);
    }

    // Without the open-with-editor flag the text lives in the model across openings.
    void textKeptWithoutOpenWithEditor()
    {
        InTabs t;
        SQLFile& file = t.file;
        file.setSQL(QStringLiteral("select 1"));
        file.slotOpenEditor();
        liveEditor(&file)->setText(QStringLiteral("select 2"));
        QCOMPARE(file.getSQL(), QStringLiteral("select 2"));
        ModalSeam::ScriptedAnswers answers;
        // Closing asks nothing although the text was changed, because the model keeps it: nothing
        // is lost by closing.
        QVERIFY(file.slotCloseEditor());
        QCOMPARE(answers.requests().size(), 0);
        QCOMPARE(file.getSQL(), QStringLiteral("select 2"));
        file.slotOpenEditor();
        QCOMPARE(liveEditor(&file)->text(), QStringLiteral("select 2"));
        // Filling a new editor from the model is not an edit, so it must not start out as
        // modified.
        QVERIFY(!liveEditor(&file)->isModified());
    }

    void highlightForTheNextOpening()
    {
        InTabs t;
        SQLFile& file = t.file;
        file.setHighlight(QStringLiteral("MY/SQL"));
        file.slotOpenEditor();
        QCOMPARE(liveEditor(&file)->highlight(), QStringLiteral("MY/SQL"));
        file.setHighlight(QStringLiteral("PL/SQL"));
        // A new highlight leaves the open editor alone and takes effect only when the file is
        // closed and opened again.
        QCOMPARE(liveEditor(&file)->highlight(), QStringLiteral("MY/SQL"));
        QVERIFY(file.slotCloseEditor());
        file.slotOpenEditor();
        QCOMPARE(liveEditor(&file)->highlight(), QStringLiteral("PL/SQL"));
    }

    void fonts()
    {
        InTabs t;
        SQLFile& file = t.file;
        file.slotOpenEditor();
        QCOMPARE(file.getFont(), liveEditor(&file)->font());
        const QFont big(QStringLiteral("DejaVu Sans Mono"), 19);
        // The font is followed in three directions: from the file to the open editor here, then
        // from the editor area to the file, and last from the page's own slot to the file.
        file.setFont(big);
        QCOMPARE(liveEditor(&file)->font(), big);
        file.getSQLFileEditor()->getEditorArea()->slotSetFont(QFont(QStringLiteral("DejaVu Sans Mono"), 7));
        QCOMPARE(file.getFont().pointSize(), 7);
        QVERIFY(file.getSQLFileEditor()->slotFont(big));
        QCOMPARE(file.getFont(), big);
    }

    void signalsRepeatTheEditor()
    {
        InTabs t;
        SQLFile& file = t.file;
        hkwidgets::TabWidget& tabs = t.tabs;
        file.setSQL(QStringLiteral("select 1\nfrom t"));
        file.slotOpenEditor();
        QSignalSpy position(&file, &SQLFile::signalChangedPosition);
        QSignalSpy copy(&file, &SQLFile::signalChangedCanCopy);
        QSignalSpy rows(&file, &SQLFile::signalNumRows);
        QSignalSpy messages(&file, &MVCModel::signalMessageGeneral);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // The editor tells of cursor and selection as it updates its view.
        liveEditor(&file)->moveCursor(1, 2);
        QTRY_VERIFY(position.contains(QVariantList({2, 3})));
        liveEditor(&file)->selectAll(true);
        QTRY_VERIFY(copy.contains(QVariantList {true}));
        // The area's signals are raised by hand, so no query has to run. The file must pass the
        // row count on, and the page must keep it for getNumRows().
        emit file.getSQLFileEditor()->getEditorArea()->signalRows(4);
        // value(0) gives an empty list if no signal came, so a missing signal fails the comparison
        // instead of reading past the end of the spy.
        QCOMPARE(rows.value(0), QVariantList {4});
        QCOMPARE(file.getSQLFileEditor()->getNumRows(), 4);
        emit file.getSQLFileEditor()->getEditorArea()->signalMessage(
            QStringLiteral("INFORMATION"), QStringLiteral("hi"));
        QCOMPARE(messages.value(0), QVariantList({QStringLiteral("INFORMATION"), QStringLiteral("hi")}));
    }

    void find()
    {
        SQLFile file(nullptr, nullptr);
        file.setName(QStringLiteral("orders query"));
        file.setComment(QStringLiteral("all the orders"));
        file.setSQL(QStringLiteral("select * from orders\nwhere 1 = 1\n-- orders again"));
        file.setLoaded(true);
        QList<QVariantList> hits;
        connect(&file, &MVCModel::signalMessageFind, this,
            [&](FGWObjectPathList path, const QPixmap&, const QString& text) {
                const FGWObjectPathItem last = path.isEmpty() ? FGWObjectPathItem() : path.last();
                // Each hit is flattened to path length, then the class, name and value of the last
                // path item, then the text found. The checks below use these positions.
                hits.append({int(path.size()), last.getClassName(), last.getName(), last.getValue(), text});
            });
        FGWObjectPathList root {
            FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, &file, "SQLFile", "f", 0)};
        file.doFind(FGWObjectPathItem::valueTypeFind, root, QStringLiteral("orders"));
        QCOMPARE(hits.size(), 4);
        QCOMPARE(hits.at(0).at(4).toString(), QStringLiteral("orders query"));
        QCOMPARE(hits.at(1).at(4).toString(), QStringLiteral("all the orders"));
        // A hit in the text adds one item to the one-item root, hence length 2. Its name is the
        // line number counted from 1 and its value the same line counted from 0, so the third line
        // gives "3" and 2.
        QCOMPARE(hits.at(2),
            QVariantList(
                {2, QStringLiteral("Line"), QStringLiteral("1"), 0, QStringLiteral("select * from orders")}));
        QCOMPARE(hits.at(3),
            QVariantList(
                {2, QStringLiteral("Line"), QStringLiteral("3"), 2, QStringLiteral("-- orders again")}));
        hits.clear();
        // The search respects case: the same word in capitals finds nothing.
        file.doFind(FGWObjectPathItem::valueTypeFind, root, QStringLiteral("ORDERS"));
        QVERIFY(hits.isEmpty());
    }

    void goToLine()
    {
        InTabs t;
        SQLFile& file = t.file;
        file.setSQL(QStringLiteral("a\nbb\nccc\n"));
        FGWObjectPathList path {FGWObjectPathItem(FGWObjectPathItem::valueTypeNone, 0, "Line", "3", 2)};
        // No editor is open yet, so going to a line has to open one first.
        file.slotGoTo(path, 0);
        QVERIFY(file.getSQLFileEditor());
        QCOMPARE(liveEditor(&file)->line(), 2);
        QCOMPARE(liveEditor(&file)->column(), 0);
        // Another class only gives the diagnostic.
        path = {FGWObjectPathItem(FGWObjectPathItem::valueTypeNone, 0, "Table", "t", 0)};
        // The expected message has to be announced before the call. QtTest also fails the test if
        // it never arrives, so this proves that the diagnostic was given.
        QTest::ignoreMessage(QtDebugMsg,
            QRegularExpression(
                QStringLiteral("^\\[SQLFile\\.cpp\\]\\[\\d+\\] Invalid stringClassName Table$")));
        file.slotGoTo(path, 0);
        QCOMPARE(liveEditor(&file)->line(), 2);
    }

    void treeRow()
    {
        // Declared before the file, so the tree outlives it and the row's view is still there when
        // the file is destroyed.
        MVCControllerListView tree;
        InTabs t;
        SQLFile& file = t.file;
        hkwidgets::TabWidget& tabs = t.tabs;
        file.setFileName(QStringLiteral("/some/where/report.sql"));
        auto* row = static_cast<SQLListViewItemFile*>(file.getListViewItem(&tree));
        QCOMPARE(row->getFile(), &file);
        QCOMPARE(row->text(0), QStringLiteral("report.sql"));
        QCOMPARE(row->text(1), QStringLiteral("/some/where/report.sql"));
        QVERIFY(!row->icon(0).isNull());
        // While the file is closed, a single click must not open it; only the double click below
        // does.
        row->doHandleSingleClicked();
        QVERIFY(!file.getSQLFileEditor());
        row->doHandleDoubleClicked();
        QVERIFY(file.getSQLFileEditor());
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // A single click leaves the keyboard with the tree: no key typed there reaches the file.
        tree.show();
        tree.activateWindow();
        tree.setFocus();
        row->doHandleSingleClicked();
        // A change of focus could still be pending in the event queue, so it is processed before
        // the check.
        QCoreApplication::processEvents();
        QVERIFY(!liveEditor(&file)->hasFocus());
    }

    void mdiArea()
    {
        QMdiArea area;
        // The odd width makes the rounding visible: half of 801 by 600 is expected as 401 by 300
        // for a window that is not maximized.
        area.resize(801, 600);
        SQLFile first(nullptr, nullptr);
        first.setEditorParent(&area);
        first.slotOpenEditor();
        QCOMPARE(area.subWindowList().size(), 1);
        QVERIFY(area.subWindowList().at(0)->isMaximized());
        // The first window opens maximized in the empty area. It is put back to normal and made
        // active so that the second file opens next to a window that is not maximized.
        area.subWindowList().at(0)->showNormal();
        SQLFile second(nullptr, nullptr);
        second.setEditorParent(&area);
        area.setActiveSubWindow(area.subWindowList().at(0));
        second.slotOpenEditor();
        // The list is in order of creation by default, so index 1 is the second file's window,
        // whichever one is active.
        QMdiSubWindow* window = area.subWindowList().at(1);
        QVERIFY(!window->isMaximized());
        QCOMPARE(window->size(), QSize(401, 300));
        QVERIFY(second.slotCloseEditor());
        // The subwindow may leave the area only after events have been processed, so the count is
        // awaited.
        QTRY_COMPARE(area.subWindowList().size(), 1);
    }
};

// The test class is defined in this .cpp file, so the code that moc generates for its Q_OBJECT has
// to be included below, after the class.
VT_TEST_MAIN(TestSqlFile)
#include "tst_sqlfile.moc"
