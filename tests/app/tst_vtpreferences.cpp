// The application preferences: the factory defaults written once per machine, the pages and the
// order in which they are applied, page switching, the SQL editor font that OK gives to the
// open editors and the ones opened after, and OK through File > Preferences... writing only what
// the user changed (the Title page showing the template in effect).
#include "DDiagram.h"
#include "DTitle.h"
#include "FGWPrefFields.h"
#include "FGWPrefTitle.h"
#include "FGWSettings.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TextEditor.h"
#include "VTPreferences.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "VtTest.h"
#include "WindowUser.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>

class TestVTPreferences : public QObject
{
    Q_OBJECT
private slots:
    void init() { vttest::freshHome(); }
    void factoryDefaultsOnce();
    void factoryDefaultValues_data();
    void factoryDefaultValues();
    void icons();
    void applyWritesPages();
    void odbcAdministratorOnGeneralPage();
    void editorFontReachesEditors();
    void okWritesOnlyWhatChanged_data();
    void okWritesOnlyWhatChanged();
};

void TestVTPreferences::factoryDefaultsOnce()
{
    FGWSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("/Farrowgate/DDiagram/Defaults/Fill/Style")));
    {
        VTPreferences page;
    }
    settings.sync();
    QVERIFY(settings.contains(QStringLiteral("/Farrowgate/DDiagram/Defaults/Fill/Style")));
    QVERIFY(settings.contains(QStringLiteral("/Farrowgate/LM/Defaults/Relationship/Fill/Color")));
    // A second opening writes nothing.
    settings.setValue(QStringLiteral("/Farrowgate/PM/Defaults/Table/Fill/Color"), QStringLiteral("#123456"));
    settings.sync();
    {
        VTPreferences page;
    }
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("/Farrowgate/PM/Defaults/Table/Fill/Color")).toString(),
        QStringLiteral("#123456"));
}

void TestVTPreferences::factoryDefaultValues_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QColor>("line");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("style");
    const QColor blue(0, 0, 255);
    QTest::newRow("diagram") << "/Farrowgate/DDiagram/Defaults/" << QColor(Qt::black) << blue << int(Qt::NoBrush);
    QTest::newRow("table") << "/Farrowgate/PM/Defaults/Table/" << blue << QColor(0, 255, 0) << int(Qt::SolidPattern);
    QTest::newRow("view") << "/Farrowgate/PM/Defaults/View/" << blue << QColor(Qt::white) << int(Qt::SolidPattern);
    QTest::newRow("inherit") << "/Farrowgate/PM/Defaults/Inherit/" << blue << blue << int(Qt::SolidPattern);
    QTest::newRow("reference") << "/Farrowgate/PM/Defaults/Reference/" << blue << blue << int(Qt::SolidPattern);
    QTest::newRow("entity") << "/Farrowgate/LM/Defaults/Entity/" << blue << QColor(0x99, 0x32, 0xcc)
                            << int(Qt::SolidPattern);
    QTest::newRow("relationship") << "/Farrowgate/LM/Defaults/Relationship/" << blue << QColor(Qt::white)
                                  << int(Qt::SolidPattern);
}

void TestVTPreferences::factoryDefaultValues()
{
    QFETCH(QString, prefix);
    VTPreferences page;
    FGWSettings settings;
    const QPen pen = settings.readLinePrefEntry(prefix, QPen(Qt::red, 7, Qt::DashLine));
    const QBrush brush = settings.readFillPrefEntry(prefix, QBrush(Qt::red, Qt::Dense4Pattern));
    QTEST(pen.color(), "line");
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.width(), 0);
    QTEST(brush.color(), "fill");
    QTEST(int(brush.style()), "style");
}

void TestVTPreferences::icons()
{
    VTPreferences page;
    QListWidget* icons = page.getIcons();
    QStringList texts;
    for (int i = 0; i < icons->count(); ++i)
        texts << icons->item(i)->text();
    QCOMPARE(texts, QStringList({"General", "Project", "Logical", "Physical", "Diagram", "Editor"}));
    QCOMPARE(page.getPages()->count(), 6);
    QCOMPARE(page.getPages()->currentIndex(), 0);
    QVERIFY(!icons->currentItem());
    QCOMPARE(icons->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    icons->setCurrentRow(4);
    QCOMPARE(page.getPages()->currentIndex(), 4);
    QCOMPARE(page.windowTitle(), QStringLiteral("Application Preferences..."));
    // Editor, diagram, project, general with its ODBC field, then 4 physical and 5 logical line and
    // fill pairs.
    QCOMPARE(page.getPreferencePages().size(), 3 + 4 + 3 + 18);
}

void TestVTPreferences::applyWritesPages()
{
    VTPreferences page;
    auto* general = qobject_cast<FGWPrefFields*>(page.getPages()->widget(0));
    QVERIFY(general);
    QCOMPARE(general->getPrefix(), QStringLiteral("/Farrowgate/Vantorel/Defaults/"));
    static_cast<QLineEdit*>(general->getField(QStringLiteral("WorkspaceDir")))->setText(QStringLiteral("/srv/models"));
    QCOMPARE(QSettings().value(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir")).toString(), QString());
    page.slotApply();
    QCOMPARE(QSettings().value(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir")).toString(),
        QStringLiteral("/srv/models"));
    // A field left as it was shown is not written: its default stays the one in effect.
    QVERIFY(!QSettings().contains(QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/MaxHistory")));
    QVERIFY(!QSettings().contains(QStringLiteral("/Farrowgate/DDiagram/Defaults/Title/Template")));
}

// The General page names the program the ODBC Administrator command starts, and holds the login
// time-out of a connect.
void TestVTPreferences::odbcAdministratorOnGeneralPage()
{
    VTPreferences page;
    QWidget* general = page.getPages()->widget(0);
    FGWPrefFields* odbc = nullptr;
    for (FGWPrefFields* fields : general->findChildren<FGWPrefFields*>())
        if (fields->getPrefix() == QLatin1String("/Farrowgate/Odix/Defaults/"))
            odbc = fields;
    QVERIFY(odbc);
    QVERIFY(page.getPreferencePages().contains(odbc));
    auto* edit = qobject_cast<QLineEdit*>(odbc->getField(QStringLiteral("Administrator")));
    QVERIFY(edit);
    edit->setText(QStringLiteral("/opt/odbc/bin/admin"));
    page.slotApply();
    QCOMPARE(QSettings().value(QStringLiteral("/Farrowgate/Odix/Defaults/Administrator")).toString(),
        QStringLiteral("/opt/odbc/bin/admin"));

    // The login time-out of a connect: 30 seconds until set, 0 for none, at most an hour.
    auto* timeout = qobject_cast<QSpinBox*>(odbc->getField(QStringLiteral("LoginTimeout")));
    QVERIFY(timeout);
    QCOMPARE(timeout->value(), 30);
    QCOMPARE(timeout->minimum(), 0);
    QCOMPARE(timeout->maximum(), 3600);
    QCOMPARE(OdixConnection::getLoginTimeout(), 30UL);
    timeout->setValue(7);
    page.slotApply();
    QCOMPARE(OdixConnection::getLoginTimeout(), 7UL);
    timeout->setValue(0);
    page.slotApply();
    QCOMPARE(OdixConnection::getLoginTimeout(), 0UL);
}

namespace {

// The font of the live editor of an SQL file's open editor window.
QFont editorFont(SQLFile* file)
{
    auto* editor = qobject_cast<SQLFileEditor*>(file->getEditor());
    return editor ? editor->getEditorArea()->getEditors().first()->font() : QFont();
}

} // namespace

// Preferences > Editor: the font and size chosen take effect on OK, in the SQL editor that is open
// and in the one opened afterwards.
void TestVTPreferences::editorFontReachesEditors()
{
    Vantorel window;
    SQLFile* open = window.workspace->addSQLFile(QString());
    QVERIFY(open->slotOpenEditor());
    QVERIFY(editorFont(open).pointSize() != 14);

    QString family;
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([&family](QDialog* dialog) {
        auto* preferences = dialog->findChild<VTPreferences*>();
        QVERIFY(preferences);
        FGWPrefFields* editorPage = nullptr;
        for (FGWPropWidget* page : preferences->getPreferencePages()) {
            auto* fields = qobject_cast<FGWPrefFields*>(page);
            if (fields && fields->getField(QStringLiteral("FontPoints")))
                editorPage = fields;
        }
        QVERIFY(editorPage);
        QCOMPARE(editorPage->getPrefix(), QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/"));
        static_cast<QSpinBox*>(editorPage->getField(QStringLiteral("FontPoints")))->setValue(14);
        auto* families = static_cast<QFontComboBox*>(editorPage->getField(QStringLiteral("FontFamily")));
        families->setCurrentIndex(families->count() - 1);
        family = families->currentFont().family();
    }));
    window.actionPreferences->trigger();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(
        QSettings().value(QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/FontPoints")).toInt(),
        14);

    QCOMPARE(editorFont(open).pointSize(), 14);
    QCOMPARE(editorFont(open).family(), family);
    SQLFile* opened = window.workspace->addSQLFile(QString());
    QVERIFY(opened->slotOpenEditor());
    QCOMPARE(editorFont(opened).pointSize(), 14);
    QCOMPARE(editorFont(opened).family(), family);
    QCOMPARE(SQLFileEditorEditorArea::getSettingsFont().family(), family);
}

namespace {

// Every setting, key by key.
QMap<QString, QVariant> allSettings()
{
    QSettings settings;
    settings.sync();
    QMap<QString, QVariant> all;
    for (const QString& key : settings.allKeys())
        all.insert(key, settings.value(key));
    return all;
}

// As the settings list their keys.
const QString kTitleKey = QStringLiteral("Farrowgate/DDiagram/Defaults/Title/Template");
const QString kHistoryKey = QStringLiteral("Farrowgate/SQLFileEditorEditorArea/Defaults/MaxHistory");

} // namespace

// OK in File > Preferences..., clicked in the dialog's own loop: pages left as they were shown
// store nothing (the Title page, never opened or opened and left, showing the template in effect,
// and a new Title taking it); a page the user changed stores that field alone.
void TestVTPreferences::okWritesOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("browse"); // every page and tab shown before OK
    QTest::addColumn<QString>("title"); // typed into the Title page; empty: left as it is
    QTest::addColumn<int>("historyValue"); // given to Editor > Statement history; 0: left as it is
    QTest::newRow("untouched") << false << QString() << 0;
    QTest::newRow("every page shown") << true << QString() << 0;
    QTest::newRow("title typed") << true << QStringLiteral("%NAME% by %AUTHOR%") << 0;
    QTest::newRow("history changed") << false << QString() << 9;
}

void TestVTPreferences::okWritesOnlyWhatChanged()
{
    QFETCH(bool, browse);
    QFETCH(QString, title);
    QFETCH(int, historyValue);
    QSettings().clear();
    // The factory defaults of lines and fills are written the first time the preferences are built:
    // what OK then writes is measured from there.
    delete new VTPreferences;
    winuser::User user;
    Vantorel window;
    winuser::showWindow(&window);
    const QMap<QString, QVariant> before = allSettings();
    QVERIFY(!before.contains(kTitleKey));

    QString shownTemplate;
    bool okClicked = false;
    user.dialogs = [&](const ModalSeam::Request&) {
        return ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* preferences = dialog->findChild<VTPreferences*>();
            QVERIFY(preferences);
            if (browse) {
                for (int i = 0; i < preferences->getIcons()->count(); ++i) {
                    preferences->getIcons()->setCurrentRow(i);
                    if (auto* tabs = qobject_cast<QTabWidget*>(preferences->getPages()->currentWidget())) {
                        for (int t = 0; t < tabs->count(); ++t)
                            tabs->setCurrentIndex(t);
                    }
                }
            }
            auto* titlePage = dialog->findChild<FGWPrefTitle*>();
            QVERIFY(titlePage);
            auto* edit = qobject_cast<QPlainTextEdit*>(titlePage->getField(QStringLiteral("Title/Template")));
            QVERIFY(edit);
            shownTemplate = edit->toPlainText();
            if (!title.isEmpty())
                edit->setPlainText(title);
            if (historyValue) {
                for (FGWPropWidget* page : preferences->getPreferencePages()) {
                    auto* fields = qobject_cast<FGWPrefFields*>(page);
                    if (fields && fields->getField(QStringLiteral("MaxHistory")))
                        static_cast<QSpinBox*>(fields->getField(QStringLiteral("MaxHistory")))->setValue(historyValue);
                }
            }
            QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            okClicked = !dialog->isVisible();
        });
    };
    winuser::clickFileMenu(&window, window.actionPreferences);
    QCOMPARE(user.count(ModalSeam::KindDialog), 1);
    QVERIFY(okClicked);
    QCOMPARE(shownTemplate, FGWPrefTitle::getDefaultTemplate());

    QMap<QString, QVariant> expected = before;
    if (!title.isEmpty())
        expected.insert(kTitleKey, title);
    if (historyValue)
        expected.insert(kHistoryKey, historyValue);
    const QMap<QString, QVariant> after = allSettings();
    QCOMPARE(after.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(after.value(it.key()).toString(), it.value().toString());

    // A new Title takes the template in effect: never an empty box.
    DDiagram diagram(nullptr);
    auto* box = new DTitle(QPoint(10, 10), &diagram, nullptr);
    QCOMPARE(box->getComment(), title.isEmpty() ? FGWPrefTitle::getDefaultTemplate() : title);
}

VT_TEST_MAIN(TestVTPreferences)
#include "tst_vtpreferences.moc"
