// The bind-variable dialog: every value type, refused numbers and unreadable files, shared and
// untouched names, switching between placeholders, and no value on any log channel.
#include "ModalSeam.h"
#include "SQLVariables.h"
#include "VtTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Picks a type as the user does in the combo box.
void pick(SQLVariables& d, int type)
{
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so the
    // signal is emitted by hand. The types by index are 0 number, 1 string, 2 date and 3 file.
    d.type->setCurrentIndex(type);
    emit d.type->activated(type);
}

// Gives an invalid QVariant both for a name that is missing and for one stored without a value.
QVariant valueOf(const SQLVariables& d, const QString& name)
{
    const auto it = d.getValues().find(name);
    return it == d.getValues().end() ? QVariant() : it->second;
}

// Outside the test class because a Qt message handler is a plain function and cannot carry an
// object with it.
QStringList logged;

// Ignores the message type, so debug output and warnings are collected alike.
void capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged.append(text);
}

} // namespace

// Each test builds its own dialog and calls accept() directly, without exec(). A new QDialog
// already has the result Rejected, so finding Rejected after accept() means that the dialog
// refused to close.
class TestSqlVariables : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        SQLVariables d;
        QCOMPARE(d.objectName(), QStringLiteral("Variables"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Select values"));
        QCOMPARE(d.size(), QSize(319, 227));
        QCOMPARE(d.type->count(), 4);
        QCOMPARE(d.type->itemText(3), QStringLiteral("File"));
        QCOMPARE(d.ok->text(), QStringLiteral("&Ok"));
        QCOMPARE(d.cancel->shortcut(), QKeySequence(QStringLiteral("Alt+C")));
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false for
        // every widget here, as the dialog is not shown.
        QVERIFY(d.browse->isHidden());
        QVERIFY(d.date->isHidden());
        QCOMPARE(d.date->date(), QDate::currentDate());
    }

    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value"); // invalid: refused
        // The stored type follows from the value: above zero and within 32 bits it is uint, zero
        // and negative numbers are int, and what fits neither is qlonglong.
        QTest::newRow("positive") << "42" << QVariant(uint(42));
        QTest::newRow("blanks around") << " 7 " << QVariant(uint(7));
        QTest::newRow("negative") << "-5" << QVariant(int(-5));
        QTest::newRow("zero") << "0" << QVariant(int(0));
        // Above the int limit of 2147483647 but below the uint limit of 4294967295, so it is still
        // a uint.
        QTest::newRow("above int") << "3000000000" << QVariant(uint(3000000000u));
        QTest::newRow("large") << "9999999999999" << QVariant(qlonglong(9999999999999LL));
        // Below the int minimum of -2147483648, and a negative number cannot be a uint, so it
        // becomes a qlonglong.
        QTest::newRow("large negative") << "-3000000000" << QVariant(qlonglong(-3000000000LL));
        QTest::newRow("fraction") << "3.5" << QVariant();
        QTest::newRow("letters") << "abc" << QVariant();
        // The whole text has to be a number; the leading 12 is not taken on its own.
        QTest::newRow("trailing letters") << "12abc" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }

    // A number is stored with its type; anything that is not a whole number is refused with a
    // message and the dialog stays open.
    void number()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        // Takes the place of the modal boxes: a warning is recorded in requests() instead of
        // waiting for a click.
        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        // Setting the list selects its first entry, and a new placeholder starts with type 0, so
        // the text below is read as a number.
        d.setPlaceholders({QStringLiteral(":n")});
        QCOMPARE(d.holder->text(), QStringLiteral(":n"));
        d.value->setText(text);
        d.accept();
        if (value.isValid()) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(answers.requests().size(), 0);
            const QVariant stored = valueOf(d, QStringLiteral(":n"));
            // QVariant compares numbers by value across types, so uint 42 equals int 42. The type
            // needs a check of its own.
            QCOMPARE(stored.metaType(), value.metaType());
            QCOMPARE(stored, value);
        } else {
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
            QVERIFY(answers.requests().at(0).text.contains(QStringLiteral(":n")));
            QVERIFY(!valueOf(d, QStringLiteral(":n")).isValid());
            // The same dialog is used again, which shows that a refusal leaves it ready for a
            // corrected value.
            d.value->setText(QStringLiteral("1"));
            d.accept();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(valueOf(d, QStringLiteral(":n")), QVariant(uint(1)));
        }
    }

    void string()
    {
        SQLVariables d;
        d.setPlaceholders({QStringLiteral("&s")});
        pick(d, 1);
        // This text would be refused as a number; as a string it is stored unchanged.
        d.value->setText(QStringLiteral("3.5 or abc"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(valueOf(d, QStringLiteral("&s")), QVariant(QStringLiteral("3.5 or abc")));
        QCOMPARE(d.getType(QStringLiteral("&s")), 1);
    }

    void date()
    {
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":d")});
        pick(d, 2);
        // With the date type the text field is locked and shows the picked date in ISO form, so
        // the value comes from the date widget.
        QVERIFY(!d.value->isEnabled());
        QVERIFY(!d.date->isHidden());
        QVERIFY(d.browse->isHidden());
        d.date->setDate(QDate(2024, 2, 29));
        QCOMPARE(d.value->text(), QStringLiteral("2024-02-29"));
        d.accept();
        QCOMPARE(valueOf(d, QStringLiteral(":d")), QVariant(QDate(2024, 2, 29)));
        // The value is kept as a QDate and not as the text in the field.
        QCOMPARE(valueOf(d, QStringLiteral(":d")).metaType(), QMetaType::fromType<QDate>());
    }

    void file()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("blob.bin"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the first byte is zero, where a plain C string would end: 3
        // bytes, a blank and the 7 letters of "payload" make 11.
        const QByteArray bytes("\x00\x01\xff payload", 11);
        f.write(bytes);
        // Closing writes out the buffered bytes before the dialog reads the file.
        f.close();

        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":f")});
        pick(d, 3);
        QVERIFY(!d.browse->isHidden());
        QVERIFY(d.date->isHidden());
        QVERIFY(d.value->isEnabled());
        // The file button fills in the chosen name; cancelling it leaves the name.
        answers.push(ModalSeam::Answer::file(name));
        // The click opens the file dialog and returns after the answer, so the answer has to be
        // queued beforehand.
        d.browse->click();
        QCOMPARE(d.value->text(), name);
        answers.push(ModalSeam::Answer::cancel());
        d.chooseFile();
        QCOMPARE(d.value->text(), name);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindOpenFile);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Open file"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // What is stored is the content of the file, with its zero byte, and not the name.
        QCOMPARE(valueOf(d, QStringLiteral(":f")), QVariant(bytes));
    }

    // An unreadable file is refused, the dialog stays open with the name kept; a readable one
    // then goes through. No value reaches the debug channel or any other log channel.
    void unreadableFileRefused()
    {
        // The list is shared by the whole program, so lines from earlier use are dropped first.
        logged.clear();
        const QtMessageHandler old = qInstallMessageHandler(capture);
        // A failed check returns from the test at once; the guard puts the old handler back on
        // that way out as well.
        auto restore = qScopeGuard([old] { qInstallMessageHandler(old); });
        QTemporaryDir dir;
        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":a"), QStringLiteral(":f")});
        pick(d, 1);
        d.value->setText(QStringLiteral("hunter2"));
        // Moving to another row stores the string of ":a", which is checked at the end.
        d.placeholder->setCurrentRow(1);
        pick(d, 3);
        const QString missing = dir.filePath(QStringLiteral("missing.bin"));
        d.value->setText(missing);
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).text, QStringLiteral("Unable to open data file ") + missing);
        QCOMPARE(d.holder->text(), QStringLiteral(":f"));
        QCOMPARE(d.value->text(), missing);
        // After the refusal the entry holds the name as typed. The content takes its place once
        // the file can be read.
        QCOMPARE(valueOf(d, QStringLiteral(":f")), QVariant(missing));

        // Creates the file under the name still standing in the field, so the second accept()
        // succeeds without new input.
        QFile f(missing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        f.close();
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(valueOf(d, QStringLiteral(":f")), QVariant(QByteArray("abc")));
        QCOMPARE(valueOf(d, QStringLiteral(":a")), QVariant(QStringLiteral("hunter2")));
        // Looks for both secrets: the typed string and the content of the file.
        for (const QString& line : std::as_const(logged)) {
            QVERIFY2(!line.contains(QStringLiteral("hunter2")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("abc")), qPrintable(line));
        }
    }

    // A device would be read until memory runs out: it is refused at once like a missing file.
    void deviceRefused()
    {
        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":f")});
        pick(d, 3);
        // On Linux this path opens without error and its data has no end, so the refusal cannot
        // rest on a failed open.
        d.value->setText(QStringLiteral("/dev/zero"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).text, QStringLiteral("Unable to open data file /dev/zero"));
    }

    void fileWithoutNameRefused()
    {
        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":f")});
        pick(d, 3);
        // The field is still empty: a missing name gets one message, like a file that cannot be
        // read.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(answers.requests().size(), 1);
    }

    // Leaving a placeholder whose number is refused keeps it selected.
    void leavingARefusedNumberStays()
    {
        ModalSeam::ScriptedAnswers answers;
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":a"), QStringLiteral(":b")});
        d.value->setText(QStringLiteral("x1"));
        d.placeholder->setCurrentRow(1);
        // Exactly one message: putting the selection back to row 0 must not check the bad number a
        // second time.
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(d.placeholder->currentRow(), 0);
        QCOMPARE(d.holder->text(), QStringLiteral(":a"));
        QCOMPARE(d.value->text(), QStringLiteral("x1"));
        d.value->setText(QStringLiteral("11"));
        // With a valid number the same move succeeds, and leaving the row stores 11 under ":a".
        d.placeholder->setCurrentRow(1);
        QCOMPARE(d.holder->text(), QStringLiteral(":b"));
        QCOMPARE(valueOf(d, QStringLiteral(":a")), QVariant(uint(11)));
    }

    void sharedNamesAndUntouchedOnes()
    {
        SQLVariables d;
        // The list has a row for each occurrence, here four, while values and types are kept by
        // name, here three.
        d.setPlaceholders(
            {QStringLiteral(":a"), QStringLiteral(":b"), QStringLiteral(":a"), QStringLiteral(":c")});
        pick(d, 1);
        d.value->setText(QStringLiteral("shared"));
        // The second ":a" shows the value and type of the first.
        d.placeholder->setCurrentRow(2);
        QCOMPARE(d.holder->text(), QStringLiteral(":a"));
        QCOMPARE(d.value->text(), QStringLiteral("shared"));
        QCOMPARE(d.type->currentIndex(), 1);
        // Ok is pressed while ":a" is showing, so the empty number fields of ":b" and ":c" do not
        // hold it back. The same empty text is refused when its placeholder is the one showing, as
        // the "empty" row of number_data() has it.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(valueOf(d, QStringLiteral(":a")), QVariant(QStringLiteral("shared")));
        // ":b" was never selected: handed over without a value. The last one is selected by Ok.
        QVERIFY(
            d.getValues().count(QStringLiteral(":b")) == 0 || !valueOf(d, QStringLiteral(":b")).isValid());
        QCOMPARE(d.holder->text(), QStringLiteral(":c"));
    }

    void switchingKeepsValuesAndTypes()
    {
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":a"), QStringLiteral(":b")});
        pick(d, 1);
        d.value->setText(QStringLiteral("17"));
        d.placeholder->setCurrentRow(1);
        // The type belongs to the placeholder: ":b" starts as an empty number although ":a" was
        // just made a string.
        QCOMPARE(d.type->currentIndex(), 0);
        QCOMPARE(d.value->text(), QString());
        d.value->setText(QStringLiteral("5"));
        d.placeholder->setCurrentRow(0);
        // Coming back restores both the type and the text of ":a".
        QCOMPARE(d.type->currentIndex(), 1);
        QCOMPARE(d.value->text(), QStringLiteral("17"));
        // A new type, then leaving: the text is stored under the new type.
        pick(d, 0);
        d.placeholder->setCurrentRow(1);
        // The text "17" was stored as a string before; leaving the row after the change of type
        // turns it into a uint.
        QCOMPARE(valueOf(d, QStringLiteral(":a")), QVariant(uint(17)));
        QCOMPARE(valueOf(d, QStringLiteral(":b")), QVariant(uint(5)));
        QCOMPARE(d.getType(QStringLiteral(":a")), 0);
    }

    void cancel()
    {
        SQLVariables d;
        d.setPlaceholders({QStringLiteral(":a")});
        // Ok would refuse this text as a number. Here the dialog is left through Cancel while it
        // is still in the field.
        d.value->setText(QStringLiteral("abc"));
        d.cancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

// The moc file is included after this line because a class with Q_OBJECT that is defined in a
// source file needs its generated code in the same unit.
VT_TEST_MAIN(TestSqlVariables)
#include "tst_sqlvariables.moc"
