// The developer diagnostics: the "[where][line] text" form on each channel, and the text alone
// without a source.
#include "Diagnostics.h"
#include "VtTest.h"

#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

// Shared by collect and qtChannels. qtChannels clears it before each row, since what one row
// leaves here would spoil the count of the next.
QList<QPair<QtMsgType, QString>> messages;

// Qt takes a plain function pointer as message handler, so the text is kept in a variable outside
// the test class.
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    messages.append({type, text});
}

// What a call writes to a standard stream, read back through a temporary file.
QByteArray captured(FILE* stream, const std::function<void()>& call)
{
    // Text the stream still buffers from before the call must go to its real target first, or it
    // would land in the file.
    fflush(stream);
    QTemporaryFile file;
    // On failure the text returned differs from what the callers expect, so their comparison fails
    // and shows the reason.
    if (!file.open())
        return "cannot open a temporary file";
    // The duplicate keeps the real target of the stream open while dup2 points its descriptor at
    // the file.
    const int saved = dup(fileno(stream));
    dup2(file.handle(), fileno(stream));
    call();
    // The call's own output may still sit in the buffer. It has to be flushed before the
    // descriptor is switched back, or it would miss the file.
    fflush(stream);
    dup2(saved, fileno(stream));
    close(saved);
    // Both descriptors share one file position, which stands after the text written.
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestDiagnostics : public QObject
{
    Q_OBJECT

private slots:
    void qtChannels_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::newRow("debug") << int(DiagChannel::Debug) << int(QtDebugMsg);
        QTest::newRow("warning") << int(DiagChannel::Warning) << int(QtWarningMsg);
    }

    void qtChannels()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        vtDiag(DiagChannel(channel), "MVCContainer", 115, "%s: Unknown child class (%s)", "VTWorkspace",
            "Strange");
        // Restored before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave collect installed.
        qInstallMessageHandler(previous);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(int(messages.at(0).first), type);
        QCOMPARE(messages.at(0).second,
            QStringLiteral("[MVCContainer][115] VTWorkspace: Unknown child class (Strange)"));
    }

    void streams_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("toError");
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("output") << int(DiagChannel::Output) << false << QByteArray("DDiagram")
                                << QByteArray("[DDiagram][42] ERROR: Unknown XML tag [DWidget] discarded.\n");
        QTest::newRow("error") << int(DiagChannel::Error) << true << QByteArray("DDiagram")
                               << QByteArray("[DDiagram][42] ERROR: Unknown XML tag [DWidget] discarded.\n");
        // The empty array becomes a null source in streams(). The number 42 is still passed, but
        // neither bracket may appear.
        QTest::newRow("output without a source")
            << int(DiagChannel::Output) << false << QByteArray()
            << QByteArray("ERROR: Unknown XML tag [DWidget] discarded.\n");
    }

    void streams()
    {
        QFETCH(int, channel);
        QFETCH(bool, toError);
        QFETCH(QByteArray, where);
        QFETCH(QByteArray, expected);
        const QByteArray out = captured(toError ? stderr : stdout, [&]() {
            vtDiag(DiagChannel(channel), where.isEmpty() ? nullptr : where.constData(), 42,
                "ERROR: Unknown XML tag [%s] discarded.\n", "DWidget");
        });
        QCOMPARE(out, expected);
    }

    void longText()
    {
        // The closing "|" of the format shows that a text of 5000 characters arrives whole, with
        // its tail.
        const QByteArray text(5000, 'x');
        const QByteArray out
            = captured(stdout, [&]() { vtDiag(DiagChannel::Output, "DLine", 7, "%s|", text.constData()); });
        QCOMPARE(out, "[DLine][7] " + text + "|");
    }
};

VT_TEST_MAIN_CORE(TestDiagnostics)
#include "tst_diagnostics.moc"
