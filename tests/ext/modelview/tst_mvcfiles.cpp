// Model files, containers and their Child elements (those of unknown classes kept), files that
// could not be read (never written over), saves that ask everything before writing, editors, the
// exception and the HTML export context.
#include "MVCClosePlan.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "MVCException.h"
#include "MVCExportHTML.h"
#include "MVCModelFile.h"
#include "MVCXmlDepth.h"
#include "MVCXmlRootStream.h"
#include "MVCXmlStream.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTextStream>

#include <functional>

#include <sys/stat.h>

// A model file that stores its name and comment in a small XML file.
class NoteFile : public MVCModelFile
{
    Q_OBJECT
public:
    using MVCModelFile::MVCModelFile;
    int reads = 0;
    QString getFileExtension() const override { return ".note"; }
    bool doDataRead(const QString& fileName) override
    {
        ++reads;
        QDomDocument doc;
        QString error;
        // A failed parse leaves before doLoad, so the object keeps the name and comment it had.
        // modelFileSavesAndOpens relies on this when it opens a broken file into a note already
        // read.
        if (!readDocument(fileName, &doc, &error)) {
            // Goes through ModalSeam and not straight to a message box, so the warning lands in
            // the requests of the scripted answers, where tests read its icon and text.
            ModalSeam::warning(nullptr, "Vantorel", error);
            return false;
        }
        QDomElement root = doc.documentElement();
        doLoad(&root);
        // Set only after the elements are taken over. A read that fails never gets here and does
        // not count as loaded.
        setLoaded(true);
        return true;
    }
    bool doDataWrite(const QString& fileName) override
    {
        QDomDocument doc;
        // With no parent element the note itself becomes the document element. Nothing here adds
        // an XML declaration, which is why a saved note starts with "<NoteFile " at its first
        // byte.
        doSave(&doc, nullptr, false);
        QString error;
        return writeDocument(doc, fileName, &error);
    }
};

// A container that can make one class of child. Each other class name in a workspace file serves
// the tests as an unknown one.
class Workspace : public MVCContainer
{
    Q_OBJECT
public:
    using MVCContainer::MVCContainer;
    MVCModelFile* getNewChild(const QString& className, const QString& fileName) override
    {
        // The null return is how the container learns that it cannot make this class. It then
        // keeps the Child element instead of making a model, so an unknown class must not come
        // back as some substitute object.
        if (className != QLatin1String("NoteFile"))
            return nullptr;
        // The child gets its parent and its file name but is not read here. A workspace can
        // therefore list a note whose file is missing, as n.note is in unknownChildrenAreKept.
        auto* note = new NoteFile(this);
        note->setFileName(fileName);
        return note;
    }
};

// Qt Test calls the private slots as tests, and a slot whose name ends in _data only fills the
// table for the slot of the same name without it. Two slots, failedAllocationIsAFailedReadChild
// and writeSample, do their work only in a child process that another test starts.
class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    // The two sides of the border come from MVCXmlDepth::defaultLimit, but the expected message
    // spells out 256. Whoever changes the limit has to change that text too. At 256 the rows are
    // depth 256, read, and depth 257, refused.
    void nestingDeeperThanTheLimitIsRefused_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << MVCXmlDepth::defaultLimit << true;
        QTest::newRow("one deeper") << MVCXmlDepth::defaultLimit + 1 << false;
        // About 700,000 bytes of text, seven for each level. The file is small enough to write at
        // once, so the time of this row depends on the refusal coming before any tree is built.
        QTest::newRow("a hundred thousand") << 100000 << false;
    }

    // Refused before the document is built, whose cost grows with the square of the depth.
    void nestingDeeperThanTheLimitIsRefused()
    {
        QFETCH(int, depth);
        QFETCH(bool, read);
        const QString name = vttest::freshHome() + "/deep.note";
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The root counts as the first level: depth 3 gives <n><n><n></n></n></n>. The text is
        // well formed at each depth, so a refusal can only come from the depth.
        f.write(QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth));
        f.close();
        QDomDocument doc;
        QString error;
        // The flag from the table is compared with the result itself, so a deep file that is read
        // and an allowed one that is refused both fail here, before the message is looked at.
        QCOMPARE(MVCModelFile::readDocument(name, &doc, &error), read);
        if (read)
            QVERIFY(error.isEmpty());
        else
            QCOMPARE(error, "Invalid file format.\nThe elements of the file are nested deeper than 256 levels.\n\n" + name);
    }

    // A document type that declares entities is refused before any reference is expanded; one
    // that declares none is read as before.
    void entitiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("doctype");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("read");
        QTest::newRow("no document type") << QByteArray() << QByteArray("plain") << true;
        QTest::newRow("document type without entities")
            << QByteArray("<!DOCTYPE n>") << QByteArray("plain") << true;
        // The file holds about 154,000 bytes, but expanding it would give 4,000 times 50,000, that
        // is 200 million characters. The refusal has to come from the declaration, not from the
        // size of the file.
        QTest::newRow("entity named 50,000 times")
            << "<!DOCTYPE n [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>"
            << QByteArray("&e;").repeated(50000) << false;
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE n [<!ENTITY x SYSTEM \"/etc/passwd\">]>") << QByteArray("&x;") << false;
        // The value is plain text and refers to nothing, so this row proves that the declaration
        // alone is enough for a refusal.
        QTest::newRow("parameter entity")
            << QByteArray("<!DOCTYPE n [<!ENTITY % p \"x\">]>") << QByteArray("plain") << false;
    }

    void entitiesAreRefused()
    {
        QFETCH(QByteArray, doctype);
        QFETCH(QByteArray, value);
        QFETCH(bool, read);
        const QString name = vttest::freshHome() + "/entities.note";
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The value stands in an attribute of the root, so a row that is read can be checked with
        // one attribute lookup, and the document type in front of the root must not disturb it.
        f.write("<?xml version=\"1.0\"?>\n" + doctype + "\n<n a=\"" + value + "\"/>\n");
        f.close();
        QDomDocument doc;
        QString error;
        QCOMPARE(MVCModelFile::readDocument(name, &doc, &error), read);
        if (read) {
            QCOMPARE(doc.documentElement().attribute("a"), QString("plain"));
            QVERIFY(error.isEmpty());
        } else {
            QCOMPARE(error,
                "Invalid file format.\nThe file declares entities, which files of Vantorel never hold.\n\n"
                    + name);
        }
    }

    void onlyRegularFilesAreRead()
    {
        // A device would be read until memory runs out and a pipe would block for ever: both are
        // refused at once with a message naming them, and so is a folder.
        const QString fifo = vttest::freshHome() + "/pipe.note";
        // mkfifo takes bytes, so the name goes through Qt's file name encoding first. Nothing ever
        // opens the other end, so a plain blocking open for reading would wait without end.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QElapsedTimer clock;
        clock.start();
        // One of each kind: a device that gives bytes for ever, a pipe without a writer and a
        // folder. Both readers are tried on each of them, since callers can use readFileBytes
        // without readDocument.
        for (const QString& name : {QStringLiteral("/dev/zero"), fifo, QDir::tempPath()}) {
            QDomDocument doc;
            QString error;
            QVERIFY2(!MVCModelFile::readDocument(name, &doc, &error), qPrintable(name));
            QCOMPARE(error, "Not a regular file.\n\n" + name);
            QByteArray bytes;
            QVERIFY(!MVCModelFile::readFileBytes(name, &bytes, &error));
        }
        // A blocked open would never reach this line. The bound catches the other failure, a read
        // that does end but only after it has taken in a great deal.
        QVERIFY(clock.elapsed() < 5000);
        // A missing file is still "could not open".
        QDomDocument doc;
        QString error;
        // Here there is nothing to judge the kind of, so the message must stay the one about
        // opening. Otherwise a mistyped name would be reported as a device or a folder.
        QVERIFY(!MVCModelFile::readDocument(fifo + ".gone", &doc, &error));
        QVERIFY(error.startsWith("Could not open file."));
    }

    // A file is read for what it holds: an empty file gives no bytes, and a file that tells no
    // size (the system's own files tell 0) is read to its end.
    void readsWhatTheFileHolds()
    {
        const QString home = vttest::freshHome();
        const QString empty = home + "/empty.note";
        const QString small = home + "/small.note";
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement, which leaves a file of zero bytes.
        QFile(empty).open(QIODevice::WriteOnly);
        QFile f(small);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<n a=\"1\"/>");
        f.close();
        // Filled beforehand so that the empty file proves something: a successful read of nothing
        // must clear the buffer, not leave the old bytes in it.
        QByteArray bytes = "left over";
        QString error;
        QVERIFY(MVCModelFile::readFileBytes(empty, &bytes, &error));
        QVERIFY(bytes.isEmpty());
        QVERIFY(MVCModelFile::readFileBytes(small, &bytes, &error));
        QCOMPARE(bytes, QByteArray("<n a=\"1\"/>"));
        // Checks the premise of the next step. The system reports size 0 for this file although it
        // has content, so a reader that trusted the size would return nothing and call it success.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/self/status")).size(), qint64(0));
        QVERIFY(MVCModelFile::readFileBytes(QStringLiteral("/proc/self/status"), &bytes, &error));
        // "Name:" is the start of the text and VmSize comes some lines later, so the pair shows
        // that the reader went on beyond its first bytes.
        QVERIFY2(bytes.startsWith("Name:") && bytes.contains("\nVmSize:"), bytes.constData());
    }

    // A file whose bytes do not fit in memory is a failed read with a message, in a process whose
    // address space leaves less room than the file holds.
    void failedAllocationIsAFailedRead()
    {
        // Sanitizers reserve a very large address range for their own bookkeeping, so a process
        // built with one cannot run under a tight limit.
        if (!vttest::addressSpaceLimitWorks())
            QSKIP("no address-space limit in a sanitizer build");
        const QString done = vttest::freshHome() + "/checked";
        // Done in a child process because the limit holds for a whole process and would also hit
        // the tests that run after this one here.
        QVERIFY(vttest::runChildTest("failedAllocationIsAFailedReadChild", done, false));
        // The child writes this file as its last step. A child that skipped, or ran no test at
        // all, would leave no file, so its result alone is not taken as proof.
        QVERIFY(QFile::exists(done));
    }

    void failedAllocationIsAFailedReadChild()
    {
        // Qt Test also calls this slot in the normal run, where no output path is given. Without
        // the skip the limit would be set on the main test process.
        const QString done = vttest::childOutput();
        if (done.isEmpty())
            QSKIP("runs only as a child process");
        // A sparse file of 384 MiB (below the largest file the readers take) costs no disk.
        const QString name = QFileInfo(done).path() + "/large.note";
        {
            // The inner block closes the file before the limit is set, so the reader finds its
            // full size: 384 times 1,048,576 is 402,653,184 bytes, the number in the expected
            // message.
            QFile large(name);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(qint64(384) << 20));
        }
        // Set after the large file is made and before the first read. Small allocations, such as
        // those for the message and the paths, must still succeed under it; only the buffer for
        // the file cannot.
        QVERIFY(vttest::limitAddressSpace(qint64(128) << 20));
        const QString message = "Not enough memory to read file (402653184 bytes).\n\n" + name;
        QByteArray bytes = "left over";
        QString error;
        QVERIFY(!MVCModelFile::readFileBytes(name, &bytes, &error));
        QCOMPARE(error, message);
        // A failed read must not leave the old bytes behind, since a caller could take them for
        // the content of the file.
        QVERIFY(bytes.isEmpty());
        QDomDocument doc;
        QVERIFY(!MVCModelFile::readDocument(name, &doc, &error));
        QCOMPARE(error, message);
        // The marker the parent looks for. It has to stay the last step, because each QVERIFY or
        // QCOMPARE that fails returns from the function before it.
        QFile file(done);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // A large file is read one child of its root at a time; what comes out is what the whole
    // document would hold, and a broken text is refused before the first child.
    void streamGivesTheChildrenOneAtATime()
    {
        // The text gathers what a splitter could get wrong: escapes in a root attribute, two
        // sections side by side, an element with children, a remark and an empty element. The Code
        // element carries "]]>" the only way XML allows, cut into the sections "a]]" and ">b".
        const QByteArray text = "<?xml version=\"1.0\"?>\n<Root A=\"1\" B=\"&lt;&amp;&quot;\">\n"
                                "  <![CDATA[first]]><![CDATA[ part]]>\n"
                                "  <Box OID=\"3\"><Inner X=\"1\">text &amp; more</Inner><Code><![CDATA[a]]]]><![CDATA[>b]]></Code></Box>\n"
                                "  <!-- a remark -->\n"
                                "  <Line/>\n"
                                "</Root>\n";
        MVCXmlStream stream(text);
        QVERIFY(stream.open());
        QCOMPARE(stream.getRoot().tagName(), "Root");
        QCOMPARE(stream.getRoot().attribute("B"), "<&\"");
        // The root comes with its attributes but without children; these are handed out only by
        // getNextChild. Code that walks getRoot() for children finds none.
        QVERIFY(stream.getRoot().firstChild().isNull());
        // Two sections, Box and Line make four. The remark and the white space between the
        // elements are not counted, and the two sections are not joined into one.
        QCOMPARE(stream.getChildCount(), 4);

        QDomDocument whole;
        QVERIFY(whole.setContent(text));
        QStringList streamed;
        QStringList parsed;
        // A null node is the end mark, so the loop needs no index. The check after the comparison
        // shows that asking again past the end still gives a null node.
        for (QDomNode node = stream.getNextChild(); !node.isNull(); node = stream.getNextChild()) {
            QString out;
            QTextStream ts(&out);
            node.save(ts, 0);
            streamed << out;
        }
        for (QDomNode node = whole.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
            // The stream leaves remarks out, so they are skipped on this side as well. The text
            // made of white space alone is already dropped by setContent.
            if (node.isComment())
                continue;
            QString out;
            QTextStream ts(&out);
            node.save(ts, 0);
            parsed << out;
        }
        QCOMPARE(streamed, parsed);
        QVERIFY(stream.getNextChild().isNull());
    }

    void streamRefusesBrokenText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("tooDeep");
        QTest::addColumn<int>("line");
        // The text ends on its third line with two elements still open, and the error is placed
        // there, where the input ran out.
        QTest::newRow("cut short") << QByteArray("<Root>\n<Box>\n<Box/>") << false << 3;
        QTest::newRow("broken at the end") << QByteArray("<Root>\n<Box/>\n<Box/>\n</Rot>") << false << 4;
        QTest::newRow("empty") << QByteArray() << false << 1;
        // This text is well formed, so only the depth flag tells the caller why it was refused.
        // The message and the line are not compared for this row.
        QTest::newRow("too deep") << QByteArray("<n>").repeated(MVCXmlDepth::defaultLimit + 1)
                + QByteArray("</n>").repeated(MVCXmlDepth::defaultLimit + 1)
                                  << true << 1;
    }

    void streamRefusesBrokenText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, tooDeep);
        QFETCH(int, line);
        MVCXmlStream stream(text);
        QString error;
        int errorLine = 0;
        bool deep = false;
        QVERIFY(!stream.open(&error, &errorLine, nullptr, &deep));
        // The flag must be false for broken text too, so that a caller can tell the two reasons
        // apart and show the fitting message.
        QCOMPARE(deep, tooDeep);
        if (!tooDeep) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(errorLine, line);
        }
        // A stream that was refused hands out nothing, not even the children that stand before the
        // fault.
        QVERIFY(stream.getNextChild().isNull());
    }

    void modelFileSavesAndOpens()
    {
        const QString dir = vttest::freshHome();
        NoteFile note;
        note.setName("n");
        note.setComment("text\nwith lines");
        QSignalSpy modified(&note, &MVCModelFile::signalChangedModification);
        note.setModified(true);
        note.setModified(true);
        // The second call sets the value that is already there. The signal tells of a change only,
        // so listeners are not called again for nothing.
        QCOMPARE(modified.count(), 1);

        // No name yet: the save asks for one; a cancelled chooser saves nothing.
        ModalSeam::ScriptedAnswers answers;
        // No answer has been scripted yet, and the seam then acts as if the user had cancelled.
        // The save returns false and the note stays modified, so the change is not lost from view.
        QVERIFY(!note.slotSave());
        QVERIFY(note.getModified());
        // The chosen name has no extension. The save adds the one from getFileExtension, so
        // "first" becomes "first.note", and that full name is what the note remembers.
        answers.push(ModalSeam::Answer::file(dir + "/first"));
        QVERIFY(note.slotSave());
        QCOMPARE(note.getFileName(), dir + "/first.note");
        QVERIFY(!note.getModified());

        NoteFile back;
        QVERIFY(back.slotOpen(dir + "/first.note"));
        QCOMPARE(back.getName(), QString("n"));
        QCOMPARE(back.getComment(), note.getComment());
        QVERIFY(back.getLoaded());

        // A broken file is reported with its place and nothing changes.
        QFile broken(dir + "/broken.note");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Neither the root nor the inner element is ever closed, so the parser fails only after it
        // has seen the name "x". That name must not reach the note, which is still called "n"
        // afterwards.
        broken.write("<NoteFile Name=\"x\">\n<unclosed>\n");
        broken.close();
        QVERIFY(!back.slotOpen(dir + "/broken.note"));
        QCOMPARE(back.getName(), QString("n"));
        QCOMPARE(answers.requests().last().icon, QMessageBox::Warning);
        QVERIFY(answers.requests().last().text.contains("broken.note"));
        QVERIFY(answers.requests().last().text.contains(QRegularExpression("\\n\\nLine \\d+, column \\d+: ")));
    }

    // A new file, never saved, is searched through as a file that was read; a file not read yet
    // offers only its name.
    void findSearchesANewFileWhole()
    {
        // This note has no file name, so nothing on disk could be missing from memory and its
        // children are searched. The spy sits on the file, not on the child: a hit in a child
        // arrives at the signal of the file above it.
        NoteFile fresh(nullptr);
        auto* child = new MVCModel(&fresh);
        child->setName("orders");
        QSignalSpy freshHits(&fresh, &MVCModel::signalMessageFind);
        fresh.doFind(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList(), "orders");
        QCOMPARE(freshHits.size(), 1);

        NoteFile unread(nullptr);
        // A file name without a read means that the content in memory may not be that of the file.
        // The child below holds the same word as in the first case, yet gives no hit.
        unread.setFileName("/nonexistent/unread.note");
        auto* unreadChild = new MVCModel(&unread);
        unreadChild->setName("orders");
        QSignalSpy unreadHits(&unread, &MVCModel::signalMessageFind);
        unread.doFind(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList(), "orders");
        QCOMPARE(unreadHits.size(), 0);
    }

    void failedWriteKeepsTheOldFile()
    {
        const QString dir = vttest::freshHome();
        const QString name = dir + "/keep.note";
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        QDomDocument doc;
        doc.appendChild(doc.createElement("X"));
        QString error;
        // The folders of this path do not exist and writeDocument does not make them. That gives a
        // failing write that needs no change of file rights, and it must come with a message.
        QVERIFY(!MVCModelFile::writeDocument(doc, dir + "/missing/folder/x.note", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(MVCModelFile::writeDocument(doc, name, &error));
        // The same QFile object is opened again, now for reading, after writeDocument has put the
        // new text under its name.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("<X/>"));
    }

    void closingAModifiedFileAsks()
    {
        const QString dir = vttest::freshHome();
        NoteFile note;
        note.setFileName(dir + "/c.note");
        // The constructor ties the two together: the editor knows its model and the model returns
        // this editor from getEditor. No further call is needed.
        auto* editor = new MVCEditor(&note);
        QCOMPARE(note.getEditor(), editor);
        note.setModified(true);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        // Cancel stops the closing before anything is taken apart: the call returns false, the
        // editor stays attached and the note keeps its change.
        QVERIFY(!note.slotCloseEditor());
        QCOMPARE(note.getEditor(), editor);
        // Yes saves first and closes then. The note already has a file name, so the save opens no
        // chooser and this single answer is enough.
        answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
        QVERIFY(note.slotCloseEditor());
        QVERIFY(QFileInfo::exists(dir + "/c.note"));
        QCOMPARE(note.getEditor(), nullptr);
        // No event loop runs between here and the end of the function. This carries out deletions
        // posted with deleteLater now, while the note on the stack still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void editorForgetsADeletedModel()
    {
        auto* note = new NoteFile;
        // A QPointer becomes null when its object is destroyed. No events are handled between the
        // delete and the check, so the editor has to go together with its model and not at some
        // later time.
        QPointer<MVCEditor> editor = new MVCEditor(note);
        QCOMPARE(editor->getMVCModel(), note);
        delete note;
        QVERIFY(editor.isNull());

        NoteFile other;
        auto* e2 = new MVCEditor(&other);
        // The other direction: an editor that is deleted must take itself out of its model, or
        // getEditor would return a dangling pointer.
        delete e2;
        QCOMPARE(other.getEditor(), nullptr);
    }

    void containerWritesChildrenWithRelativeLocations()
    {
        const QString dir = vttest::freshHome();
        // The folders are made first, since a write into a missing folder fails, and writing the
        // container also writes its notes.
        QDir().mkpath(dir + "/ws/models");
        QDir().mkpath(dir + "/elsewhere");
        Workspace ws;
        ws.setName("My workspace");
        ws.setComment("about it");
        auto* n1 = new NoteFile(&ws);
        n1->setName("one");
        // The three notes lie below, beside and directly in the folder of the workspace file. Each
        // takes another form of relative location: "models/one.note", "../elsewhere/two.note" and
        // "three.note".
        n1->setFileName(dir + "/ws/models/one.note");
        auto* n2 = new NoteFile(&ws);
        n2->setName("two");
        n2->setFileName(dir + "/elsewhere/two.note");
        auto* n3 = new NoteFile(&ws);
        n3->setName("three");
        n3->setFileName(dir + "/ws/three.note");
        QVERIFY(ws.doDataWrite(dir + "/ws/main.VTWorkspace"));
        // Children without a file were saved first.
        QVERIFY(QFileInfo::exists(dir + "/ws/models/one.note"));

        QDomDocument doc;
        QString error;
        QVERIFY(MVCModelFile::readDocument(dir + "/ws/main.VTWorkspace", &doc, &error));
        QCOMPARE(doc.documentElement().tagName(), QString("Workspace"));
        QStringList locations;
        for (QDomElement e = doc.documentElement().firstChildElement("Child"); !e.isNull();
             e = e.nextSiblingElement("Child")) {
            QCOMPARE(e.attribute("Class"), QString("NoteFile"));
            locations << e.attribute("Location");
        }
        // The order counts as well as the text: Child elements are written in the order in which
        // the notes were added.
        QCOMPARE(locations, QStringList({"models/one.note", "../elsewhere/two.note", "three.note"}));

        Workspace back;
        QVERIFY(back.doDataRead(dir + "/ws/main.VTWorkspace"));
        QCOMPARE(back.getName(), QString("My workspace"));
        QCOMPARE(back.getComment(), QString("about it"));
        QCOMPARE(back.getFileVersion(), QString("1.0"));
        // Workspace makes NoteFile objects only and this asks for that class, so the static_cast
        // to MVCModelFile in the loop below is valid.
        const std::list<MVCModel*> children = back.getModels(QString(), QString(), "NoteFile", 1);
        QCOMPARE(children.size(), size_t(3));
        QStringList files;
        for (MVCModel* m : children)
            files << static_cast<MVCModelFile*>(m)->getFileName();
        // Reading reverses the step: each location is joined to the folder of the workspace file
        // and tidied, so "../elsewhere/two.note" under ws comes back without the "..".
        QCOMPARE(files,
            QStringList({dir + "/ws/models/one.note", dir + "/elsewhere/two.note", dir + "/ws/three.note"}));
        QVERIFY(back.doDataClear());
        QVERIFY(back.getChildren().empty());
    }

    void xmlWriterLayout_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("sameAsQt"); // Qt's own writer gives the same bytes
        // Each level is indented by one space. An element that holds text, such as <b>t</b>, stays
        // on one line, because added white space would become part of its content.
        QTest::newRow("nested") << "<r><a/><b>t</b><c x='1'><d/></c></r>"
                                << QByteArray("<r>\n <a/>\n <b>t</b>\n <c x=\"1\">\n  <d/>\n </c>\n</r>\n")
                                << true;
        // No line break is put next to text, so "one<a/>two" stays together. The last child is an
        // element with nothing after it, so a break does come before the end tag.
        QTest::newRow("mixed content keeps its text")
            << "<r>one<a/>two<b/></r>" << QByteArray("<r>one<a/>two<b/>\n</r>\n") << true;
        QTest::newRow("comment") << "<r><!--c--><a/></r>" << QByteArray("<r>\n <!--c-->\n <a/>\n</r>\n")
                                 << true;
        // Line breaks and tabs in an attribute are written as character references, because a
        // parser turns the plain characters into spaces. A plain carriage return in text would be
        // read back as a line feed, so it is written as a reference too. The quotation mark needs
        // an escape only in the attribute.
        QTest::newRow("escapes")
            << "<r a='&lt;&amp;&quot;&#10;&#9;&#13;'>x &lt; y &amp; \"z\"&#13;</r>"
            << QByteArray("<r a=\"&lt;&amp;&quot;&#xa;&#x9;&#xd;\">x &lt; y &amp; \"z\"&#xd;</r>\n") << true;
        // The only row of this table where Qt's own bytes are not compared: Qt does not promise to
        // write attributes in the order of their names, while this writer sorts them.
        QTest::newRow("attributes by name")
            << "<r b='2' a='1' c='3'/>" << QByteArray("<r a=\"1\" b=\"2\" c=\"3\"/>\n") << false;
    }

    void xmlWriterLayout()
    {
        QFETCH(QString, input);
        QFETCH(QByteArray, expected);
        QFETCH(bool, sameAsQt);
        QDomDocument doc;
        QVERIFY(doc.setContent(input));
        const QByteArray bytes = MVCXmlWriter::toByteArray(doc, 1);
        QCOMPARE(bytes, expected);
        if (sameAsQt)
            QCOMPARE(bytes, doc.toByteArray(1));
    }

    // A root written while it is made, its children handed out after each one is added, gives
    // the bytes of the whole document written at once.
    void rootStreamSameBytes_data()
    {
        // Each layout row serves again as input. The added rows still have to fill the columns for
        // the expected bytes and for Qt, though the test reads neither of them.
        xmlWriterLayout_data();
        // Only the input counts here.
        QTest::newRow("sections before elements")
            << "<?xml version='1.0' encoding='utf-8'?><r v='4'><![CDATA[x]]><![CDATA[>y]]><a o='1'><b><c/></b></a><d/></r>"
            << QByteArray() << false;
        QTest::newRow("sections only") << "<r><![CDATA[x]]></r>" << QByteArray() << false;
        // No child means that flush is never called, so finish alone has to produce the short form
        // of the tag.
        QTest::newRow("empty root") << "<r a='1'/>" << QByteArray() << false;
        // The break after <b/> depends on what follows: an element or the end tag gets one, text
        // does not. When <b/> is flushed the text after it has not been added yet, so the stream
        // must not decide too early.
        QTest::newRow("text after the elements") << "<r><a/><b/>tail</r>" << QByteArray() << false;
    }

    void rootStreamSameBytes()
    {
        QFETCH(QString, input);
        QDomDocument whole;
        QVERIFY(whole.setContent(input));
        const QByteArray expected = MVCXmlWriter::toByteArray(whole, 1);
        QDomDocument doc;
        QVERIFY(doc.setContent(input));
        QDomElement root = doc.documentElement();
        QList<QDomNode> children;
        // The children are taken out but live on in the list, since a QDomNode is a counted
        // handle. The root is then as bare as one that is only being built.
        while (!root.firstChild().isNull())
            children << root.removeChild(root.firstChild());
        // attribute returns a null string where the attribute is missing, and that tells a missing
        // one from an empty one further down. Rows without "a" skip the late step.
        const QString late = root.attribute("a");
        root.removeAttribute("a");
        MVCXmlRootStream stream(doc, root, 1);
        QVERIFY(stream.isRoot(root));
        for (const QDomNode& child : children) {
            // One child is added and flushed at a time, as a caller would do that builds a large
            // document without keeping all of it.
            root.appendChild(child);
            QVERIFY(stream.flush());
        }
        // An attribute set after the children still reaches the start tag.
        if (!late.isNull())
            root.setAttribute("a", late);
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The output device is named only here, so the start tag can still take the late attribute
        // although the children were flushed long before it was set.
        QVERIFY(stream.finish(&out));
        QCOMPARE(out.data(), expected);
    }

    void xmlWriterSpecialContent()
    {
        // Declaration, document type, "]]>" in a CDATA section and characters XML cannot carry.
        QDomDocument doc("props");
        // In Qt's document model a processing instruction called "xml" stands for the XML
        // declaration. It has to be added before the root to come first in the output.
        doc.appendChild(doc.createProcessingInstruction("xml", "version=\"1.0\""));
        QDomElement root = doc.createElement("p");
        doc.appendChild(root);
        // XML 1.0 has no way to write this control character, not even as a reference. The writer
        // drops it, so the value becomes "ab"; left in, it would make the file unreadable to a
        // parser.
        root.setAttribute("x", QString("a") + QChar(2) + "b");
        // Two cases in one section: "]]>" would end it early, so it is cut between "]]" and ">",
        // and the control character is dropped. That gives the sections "a]]" and ">bc".
        root.appendChild(doc.createCDATASection(QString("a]]>b") + QChar(1) + "c"));
        const QByteArray bytes = MVCXmlWriter::toByteArray(doc, 1);
        QCOMPARE(bytes,
            QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE props>\n<p "
                       "x=\"ab\"><![CDATA[a]]]]><![CDATA[>bc]]></p>\n"));
        QDomDocument back;
        QVERIFY(back.setContent(bytes));
        QCOMPARE(back.doctype().name(), QString("props"));
        QString text;
        // The reader sees two sections where one was written. Only their joined text equals the
        // content put in, so code that reads such a value must add up all the parts.
        for (QDomNode n = back.documentElement().firstChild(); !n.isNull(); n = n.nextSibling())
            text += n.nodeValue();
        QCOMPARE(text, QString("a]]>bc"));
    }

    void sameBytesInEveryProcess()
    {
        // Attribute order must not follow the hash seed of the process that saves: one child
        // saves with Qt's fixed seed, two with random ones.
        const QString dir = vttest::freshHome();
        // The last argument chooses the fixed seed. Two random runs are compared with the fixed
        // one, which makes it less likely that an order following the seed agrees by chance.
        QVERIFY(vttest::runChildTest("writeSample", dir + "/seed0", true));
        QVERIFY(vttest::runChildTest("writeSample", dir + "/random1", false));
        QVERIFY(vttest::runChildTest("writeSample", dir + "/random2", false));
        for (const char* file : {"/sample.VTWorkspace", "/one.note", "/two.note"}) {
            QFile fixed(dir + "/seed0" + file);
            QVERIFY2(fixed.open(QIODevice::ReadOnly), file);
            const QByteArray bytes = fixed.readAll();
            for (const char* other : {"/random1", "/random2"}) {
                QFile f(dir + other + file);
                QVERIFY2(f.open(QIODevice::ReadOnly), other);
                // The whole files are compared, the OID values included, so writeSample has to
                // make the same models in the same order in each process.
                QCOMPARE(f.readAll(), bytes);
            }
            // The workspace file starts with a declaration and the notes do not, because NoteFile
            // builds its document without one. Either start is accepted for each of the three
            // files.
            QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<")
                || bytes.startsWith("<NoteFile "));
        }
        // The note's attributes come in name order.
        QFile note(dir + "/seed0/one.note");
        QVERIFY(note.open(QIODevice::ReadOnly));
        const QByteArray text = note.readAll();
        // The expected text stops inside the OID attribute: its value is left open here. The line
        // feed at the end of the comment shows as &#xa;.
        QVERIFY(text.startsWith("<NoteFile Code=\"c\" Comment=\"a &lt;note&gt; &amp; &quot;more&quot;&#xa;\" "
                                "CreateSQLCreateManual=\"1\" CreateSQLDrop=\"0\" Name=\"one\" OID=\""));
    }

    // Runs only as a child process of sameBytesInEveryProcess: saves a workspace with two notes.
    void writeSample()
    {
        const QString out = vttest::childOutput();
        if (out.isEmpty())
            QSKIP("runs only as a child process");
        QVERIFY(QDir().mkpath(out));
        Workspace ws;
        ws.setName("sample");
        // The "]]>" makes the container's comment pass through the cases where a careless writer
        // would break the file.
        ws.setComment("about ]]> it");
        auto* one = new NoteFile(&ws);
        one->setName("one");
        one->setCode("c");
        one->setSchema("s");
        one->setComment("a <note> & \"more\"\n");
        // The two settings get opposite values, so the attributes CreateSQLDrop="0" and
        // CreateSQLCreateManual="1" in the expected text cannot be mixed up unnoticed.
        one->setCreateSQLDrop(false);
        one->setIsCreateSQLCreateManual(true);
        one->setCreateSQLCreateManual("create something");
        one->setFileName(out + "/one.note");
        auto* two = new NoteFile(&ws);
        two->setName("two");
        two->setFileName(out + "/two.note");
        // One call makes all three files: the notes have names but no files on disk yet, so the
        // container saves them before it writes its own list.
        QVERIFY(ws.doDataWrite(out + "/sample.VTWorkspace"));
    }

    void closingAContainerAsksAndEmptiesIt()
    {
        const QString dir = vttest::freshHome();
        Workspace ws;
        // A container inside a container: closing the outer one has to reach the modified note of
        // the inner one as well.
        auto* project = new Workspace(&ws);
        auto* inner = new NoteFile(project);
        inner->setFileName(dir + "/inner.note");
        inner->setModified(true);
        auto* note = new NoteFile(&ws);
        note->setFileName(dir + "/top.note");
        note->setModified(true);
        ModalSeam::ScriptedAnswers answers;
        // Cancelled at the first question: nothing goes.
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        // The cancel at the first question leaves both children in place, so nothing may be
        // removed while questions are still being asked.
        QVERIFY(!ws.slotClose());
        QCOMPARE(ws.getChildren().size(), size_t(2));
        // Save the inner file, drop the changes of the other one.
        answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        QVERIFY(ws.slotClose());
        QVERIFY(QFileInfo::exists(dir + "/inner.note"));
        QVERIFY(!QFileInfo::exists(dir + "/top.note"));
        QVERIFY(ws.getChildren().empty());
        QVERIFY(ws.getFileName().isEmpty());
        // One question from the cancelled attempt and two from the second. The containers
        // themselves, which nobody marked as modified, ask nothing.
        QCOMPARE(answers.requests().size(), 3);
        QVERIFY(answers.requests().at(1).text.contains("inner.note"));
    }

    void absoluteLocations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same folder") << "model.PGModel"
                                     << "/home/u/work/model.PGModel";
        // The ".." is resolved and not just appended: "/home/u/work" with "../m.PGModel" gives
        // "/home/u/m.PGModel". Otherwise one file could appear under two names.
        QTest::newRow("above") << "../m.PGModel"
                               << "/home/u/m.PGModel";
        QTest::newRow("absolute") << "/abs/m.PGModel"
                                  << "/abs/m.PGModel";
        // An empty location stays empty and does not turn into the folder itself. A child without
        // a file is still without one after reading.
        QTest::newRow("empty") << ""
                               << "";
    }
    void absoluteLocations()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QCOMPARE(MVCContainer::getAbsoluteLocation("/home/u/work", location), expected);
    }

    void unknownChildClassIsSkipped()
    {
        const QString dir = vttest::freshHome();
        QFile f(dir + "/w.VTWorkspace");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three elements and one child: Strange has an unknown class, Other is not a Child at all,
        // and the note has an empty location but still becomes a model.
        f.write("<Workspace Version=\"1.0\" Name=\"w\"><Child Class=\"Strange\" Location=\"x\"/>"
                "<Other/><Child Class=\"NoteFile\" Location=\"\"/></Workspace>");
        f.close();
        Workspace ws;
        // Has to be set before the read that prints the message. Qt Test also fails the test if
        // the announced message never comes, so this checks the message too.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknown child class \\(Strange\\)"));
        QVERIFY(ws.doDataRead(dir + "/w.VTWorkspace"));
        QCOMPARE(ws.getChildren().size(), size_t(1));
        QVERIFY(static_cast<MVCModelFile*>(ws.getChildren().front())->getFileName().isEmpty());
    }

    // A Child of a class the container cannot make is kept: named once when the file is read,
    // written back where it stood, its relative location following the file to another folder,
    // and forgotten when the container is emptied.
    void unknownChildrenAreKept()
    {
        const QString dir = vttest::freshHome();
        QDir().mkpath(dir + "/ws/sub");
        const QString file = dir + "/ws/w.VTWorkspace";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The unknown element carries an extra attribute and an inner element, so a container that
        // kept only class and location would be found out. The second unknown one has an absolute
        // location, which must never be rewritten.
        f.write("<Workspace Version=\"1.0\" Name=\"w\"><Child Class=\"Strange\" Location=\"x/y.strange\" "
                "Extra=\"1\"><Inner Deep=\"yes\"/></Child><Child Class=\"NoteFile\" Location=\"n.note\"/>"
                "<Child Class=\"Odd\" Location=\"/abs/o.odd\"/></Workspace>");
        f.close();
        Workspace ws;
        ws.setFileName(file);
        QSignalSpy told(&ws, &MVCModel::signalMessageGeneral);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknown child class \\(Strange\\)"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknown child class \\(Odd\\)"));
        QVERIFY(ws.slotOpen(file));
        QCOMPARE(ws.getChildren().size(), size_t(1));
        // The locations are shown as absolute paths with the class behind them, so a user can find
        // the files. In the XML the first one stays relative.
        QCOMPARE(ws.getKeptChildren(), QStringList({dir + "/ws/x/y.strange (Strange)", "/abs/o.odd (Odd)"}));
        // Two unknown children, but a single message that names both, so a long list does not
        // flood the user.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().at(0).toString(), QString("WARNING"));
        QCOMPARE(told.first().at(1).toString(),
            "w.VTWorkspace names files of a kind that this program does not open: " + dir
                + "/ws/x/y.strange (Strange), /abs/o.odd (Odd). They are kept in it as they are.");

        // An element as "tag(attribute=value ...)[children]", the attributes in name order.
        std::function<QString(const QDomElement&)> shape = [&shape](const QDomElement& e) {
            QStringList attributes;
            const QDomNamedNodeMap map = e.attributes();
            for (int i = 0; i < map.count(); ++i)
                attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
            // The attribute map promises no order, so the texts are sorted before they are
            // compared.
            attributes.sort();
            QString text = e.tagName() + "(" + attributes.join(' ') + ")";
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                text += "[" + shape(c) + "]";
            return text;
        };
        auto children = [&shape](const QString& name) {
            QDomDocument doc;
            QString error;
            QStringList found;
            // The error text is returned as the only entry. A file that could not be read then
            // fails the comparison with its reason and cannot pass for a workspace without
            // children.
            if (!MVCModelFile::readDocument(name, &doc, &error))
                return QStringList({error});
            for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement())
                found << shape(e);
            return found;
        };
        const QString strange = "Child(Class=Strange Extra=1 Location=%1)[Inner(Deep=yes)]";
        QVERIFY(ws.slotSave());
        // The places count: the known note must stand between the two unknown ones again, not
        // before or after them.
        QCOMPARE(children(file),
            QStringList({strange.arg("x/y.strange"), "Child(Class=NoteFile Location=n.note)",
                "Child(Class=Odd Location=/abs/o.odd)"}));
        // The note, missing and unchanged, was listed, not written.
        QVERIFY(!QFileInfo::exists(dir + "/ws/n.note"));

        ModalSeam::ScriptedAnswers answers;
        // The new file lies one folder deeper, so each relative location has to gain a "../" to go
        // on naming the same file: "x/y.strange" becomes "../x/y.strange".
        answers.push(ModalSeam::Answer::file(dir + "/ws/sub/moved.Workspace"));
        QVERIFY(ws.slotSaveAs());
        QCOMPARE(children(dir + "/ws/sub/moved.Workspace"),
            QStringList({strange.arg("../x/y.strange"), "Child(Class=NoteFile Location=../n.note)",
                "Child(Class=Odd Location=/abs/o.odd)"}));

        // Kept elements belong to the content of the container. If they outlived the clearing they
        // would turn up in the next file it writes, which is what the last check rules out.
        QVERIFY(ws.doDataClear());
        QVERIFY(ws.getKeptChildren().isEmpty());
        QVERIFY(ws.doDataWrite(dir + "/ws/empty.VTWorkspace"));
        QVERIFY(children(dir + "/ws/empty.VTWorkspace").isEmpty());
    }

    // A file that is there but cannot be read: the document is marked unreadable (a file that is
    // not there is not), its own save refuses and says so, a container lists it as it is, closing
    // asks nothing about it, and a new file name or a read that succeeds ends the mark.
    void unreadableFileIsNeverWritten()
    {
        const QString dir = vttest::freshHome();
        const QString broken = dir + "/broken.note";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<NoteFile Name=\"x\">\n<unclosed>\n");
        f.close();
        const QByteArray bytes = "<NoteFile Name=\"x\">\n<unclosed>\n";

        Workspace ws;
        auto* note = new NoteFile(&ws);
        // The file name is set before the open, because the mark is about a document's own file.
        // The loose note below reads the same broken file under another name and gets no mark.
        note->setFileName(broken);
        auto* gone = new NoteFile(&ws);
        gone->setFileName(dir + "/gone.note");
        QSignalSpy marked(note, &MVCModelFile::signalChangedUnreadable);
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!note->slotOpen(broken));
        QVERIFY(note->getUnreadable());
        QCOMPARE(marked.size(), 1);
        // Nothing is there that a save could destroy, so this note is not marked and may still be
        // saved later.
        QVERIFY(!gone->slotOpen(gone->getFileName()));
        QVERIFY(!gone->getUnreadable());
        // Another file read into it is not its file.
        NoteFile loose;
        loose.setFileName(dir + "/loose.note");
        QVERIFY(!loose.slotOpen(broken));
        QVERIFY(!loose.getUnreadable());
        // What a reader tells: the file was left as it is, when it is there.
        QCOMPARE(
            MVCModelFile::getReadFailedText("Bad.", broken), QString("Bad.\n\nThe file was left as it is."));
        QCOMPARE(MVCModelFile::getReadFailedText("Bad.", dir + "/gone.note"), QString("Bad."));

        // Drops the requests recorded so far, so the sizes below count only what the following
        // steps ask or tell.
        answers.clear();
        note->setModified(true);
        QVERIFY(!note->slotSave());
        // Saving under another name is refused as well: what is in memory is not the content of
        // the file. Each attempt shows one message and no chooser, which makes two requests.
        QVERIFY(!note->slotSaveAs());
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().first().text,
            "broken.note could not be read when it was opened. The file was left as it is; nothing is "
            "written "
            "over it.\n\n"
                + broken);
        answers.clear();
        answers.push(ModalSeam::Answer::file(dir + "/ws.Workspace"));
        QVERIFY(ws.slotSave());
        // The one request is the chooser for the workspace. The unreadable note, modified as it
        // is, neither stops the save nor brings up a message; it is only listed.
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the broken file with its text from the start of the test, after three saves
        // that could have touched it.
        QCOMPARE(f.readAll(), bytes);
        f.close();
        QFile list(dir + "/ws.Workspace");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QVERIFY(list.readAll().contains("Location=\"broken.note\""));

        // Closing asks nothing about it.
        answers.clear();
        ws.setModified(false);
        MVCClosePlan plan;
        QVERIFY(note->doAskClose(&plan));
        QVERIFY(answers.requests().isEmpty());

        // Mended by another program, it reads again.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<NoteFile Name=\"mended\"/>");
        f.close();
        QVERIFY(note->doReadFirst());
        QVERIFY(!note->getUnreadable());
        QCOMPARE(note->getName(), QString("mended"));
        // The mark is set by hand here, since the note has just been read well. This tests the
        // second way out of it: the new name stands for another file, which the mark says nothing
        // about.
        note->setUnreadable(true);
        note->setFileName(dir + "/other.note");
        QVERIFY(!note->getUnreadable());
    }

    // A save asks all its questions before it writes: a container's untitled children each get
    // their chooser, a file another program changed its question; a cancel at any of them writes
    // nothing and names nothing, and the next save asks again.
    void containerSaveAsksEverythingFirst()
    {
        const QString dir = vttest::freshHome();
        Workspace ws;
        // The workspace has a name already, so it needs no chooser itself and the three requests
        // below all belong to its children.
        ws.setFileName(dir + "/ws.VTWorkspace");
        auto* first = new NoteFile(&ws);
        auto* changed = new NoteFile(&ws);
        changed->setFileName(dir + "/changed.note");
        changed->setName("changed");
        // Saved once, so that the note has a state of its file to compare with when the other
        // program changes it.
        QVERIFY(changed->slotSave());
        // Made last so that its chooser comes after the other two questions. The cancel then falls
        // at the latest possible point, when two answers have already been given.
        auto* second = new NoteFile(&ws);
        changed->setModified(true);
        QFile other(dir + "/changed.note");
        QVERIFY(other.open(QIODevice::Append));
        // A comment behind the root keeps the file well formed but changes its content and size.
        other.write("<!-- another program -->\n");
        other.close();
        const QString theirs = dir + "/changed.note";

        ModalSeam::ScriptedAnswers answers;
        // Named, Overwrite, then Cancel at the last chooser.
        answers.push(ModalSeam::Answer::file(dir + "/first.note"));
        answers.push(ModalSeam::Answer::choice(0));
        answers.push(ModalSeam::Answer::cancel());
        QVERIFY(!ws.slotSave());
        QCOMPARE(answers.requests().size(), 3);
        QVERIFY(!QFileInfo::exists(dir + "/first.note"));
        QVERIFY(!QFileInfo::exists(dir + "/ws.VTWorkspace"));
        QVERIFY(first->getFileName().isEmpty());
        QVERIFY(second->getFileName().isEmpty());
        // The Overwrite answer given before the cancel is not remembered. The file still counts as
        // changed by others, and the next save has to ask about it again.
        QVERIFY(changed->getChangedOnDisk());

        answers.clear();
        answers.push(ModalSeam::Answer::file(dir + "/first.note"));
        answers.push(ModalSeam::Answer::choice(0));
        answers.push(ModalSeam::Answer::file(dir + "/second.note"));
        QVERIFY(ws.slotSave());
        QCOMPARE(answers.requests().size(), 3);
        QVERIFY(answers.requests().at(1).text.contains("was changed by another program"));
        QCOMPARE(first->getFileName(), dir + "/first.note");
        QCOMPARE(second->getFileName(), dir + "/second.note");
        QVERIFY(QFileInfo::exists(dir + "/ws.VTWorkspace"));
        QVERIFY(QFileInfo::exists(dir + "/second.note"));
        QFile back(theirs);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // The text of the other program is gone because Overwrite was chosen this time and the
        // save went through.
        QVERIFY(!back.readAll().contains("another program"));
        QVERIFY(!changed->getChangedOnDisk());
    }

    void exceptionReportsThroughTheSeam()
    {
        ModalSeam::ScriptedAnswers answers;
        try {
            throw MVCException("Thread did not stop");
        } catch (const MVCException& e) {
            QCOMPARE(QString(e.what()), QString("Thread did not stop"));
            // report is called on the caught const reference, so it must not change the exception.
            // It shows the same text as what(), as a critical message and not a warning.
            e.report();
        }
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).icon, QMessageBox::Critical);
        QCOMPARE(answers.requests().at(0).text, QString("Thread did not stop"));
    }

    void htmlExportOfAModel()
    {
        const QString dir = vttest::freshHome() + "/html";
        QDir().mkpath(dir);
        MVCModel model;
        model.setName("Model <1>");
        auto* child = new MVCModel(&model);
        // A name that would run as a script if it went into the page as it is. The page must hold
        // it escaped and must have no plain <script> tag anywhere, not even one of its own.
        child->setName("<script>alert(1)</script>");
        child->setComment("line\nbreak & more");
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!model.slotExportHTML()); // cancelled
        // The chooser for the export picks a folder. The scripted file answer stands for it, and
        // the pages and the stylesheet are written into it.
        answers.push(ModalSeam::Answer::file(dir));
        QVERIFY(model.slotExportHTML());
        QFile index(dir + "/index.html");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(index.readAll());
        QVERIFY(page.contains("Model &lt;1&gt;"));
        QVERIFY(page.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
        QVERIFY(!page.contains("<script>"));
        // A line break in a comment becomes <BR> followed by the original line feed, while the
        // ampersand is escaped. The tag must be put in after the escaping, or it would show as
        // text.
        QVERIFY(page.contains("line<BR>\nbreak &amp; more"));
        QVERIFY(QFileInfo::exists(dir + "/stylesheet.css"));
    }

    void exportContext()
    {
        const QString header = MVCExportHTML::getHeader(
            "summary.html", "pics/PMTable.png", "Documentation page", "a<b>&c", false);
        QVERIFY(header.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
        QVERIFY(header.contains("<title> a&lt;b&gt;&amp;c </title>"));
        QVERIFY(header.contains("href=\"summary.html\""));
        QVERIFY(header.contains("src=\"pics/PMTable.png\""));
        // With the last argument true the text ends right after the head and has no "Home" link,
        // so the caller has to write the body itself.
        const QString head = MVCExportHTML::getHeader("summary.html", "p.png", "d", "t", true);
        QVERIFY(!head.contains("Home"));
        QVERIFY(head.endsWith("</head>\n"));
        QCOMPARE(MVCExportHTML::escapeText("a\nb<"), QString("a<BR>\nb&lt;"));

        // Each slash becomes an underscore, which gives ".._.._etc_passwd", and a dot at the start
        // becomes one too, so the result is "_._.._etc_passwd". The dots left inside cannot climb
        // without a slash.
        QCOMPARE(MVCExportHTML::getSafeFileName("../../etc/passwd"), QString("_._.._etc_passwd"));
        QCOMPARE(MVCExportHTML::getSafeFileName(""), QString("_"));
        const QString dir = vttest::freshHome() + "/export";
        QDir().mkpath(dir + "/pics");
        MVCExportHTML exporter(dir);
        QVERIFY(!exporter.isPrintMode());
        // The write succeeds, but in the export folder itself: the part that leads out of it is
        // dropped, not reported as an error.
        QVERIFY(exporter.writeFile("../escape.html", "x"));
        QVERIFY(!QFileInfo::exists(dir + "/../escape.html"));
        QVERIFY(QFileInfo::exists(dir + "/escape.html"));
        // A subfolder inside the export folder is kept in the name, so the rule above does not
        // flatten all paths. The folder pics was made beforehand.
        QVERIFY(exporter.writeFile("pics/a.png", "x"));
        QVERIFY(QFileInfo::exists(dir + "/pics/a.png"));
        // An exporter made without a folder is in print mode. It has nowhere to put files, so
        // writeFile returns false and callers must allow for that.
        MVCExportHTML print;
        QVERIFY(print.isPrintMode());
        QVERIFY(!print.writeFile("a.html", "x"));
    }
};

// The moc file is included after this because classes with Q_OBJECT are defined in this source
// file and not in a header. Without it their signal and slot code would be missing at link time.
VT_TEST_MAIN(TestFiles)
#include "tst_mvcfiles.moc"
