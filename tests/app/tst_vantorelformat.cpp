// The main window's Tools dock and format tool bars: the dock's pages and buttons and how a tool
// picked on the dock, in a menu or by the diagram shows on the other side; the format widgets
// showing the settings' defaults, the selection's format or the diagram's own, a change of each
// widget reaching the selected shapes, and a refill of the widgets leaving the diagram unchanged.
#include "VtTest.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DRectangle.h"
#include "FGWBrushStyleListBox.h"
#include "FGWFont.h"
#include "FGWPenStyleListBox.h"
#include "FGWTabAction.h"
#include "SQLFile.h"
#include "SelectColorAction.h"
#include "TabWidget.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolBox>
#include <QToolButton>

namespace {

// The window with the format operations within reach of the tests.
class FormatWindow : public Vantorel
{
public:
    using Vantorel::loadFormatDefaults;
    using Vantorel::syncFormatToolBar;
};

// The format of one shape, as the tool bars show it.
struct Format
{
    // Set without a colour: `of` takes the text colour from the font pen, so it is kept apart in
    // fontColor.
    QFont font;
    QColor fontColor;
    QPen pen;
    QBrush brush;
    int align = 0;

    // Reads through the MVCModel base, so the same snapshot works for a rectangle, the diagram
    // itself or another kind of model. It holds copies, which lets a test compare a model's format
    // before and after a step.
    static Format of(const MVCModel* m)
    {
        return {m->getFont(), m->getPenFont().color(), m->getPen(), m->getBrush(), m->getAlign()};
    }
    // Writes the five values through the model's setters. OpenDiagram clears the diagram's
    // modified flag after calling this, so that the preparation does not count as a change made by
    // the test.
    void applyTo(MVCModel* m) const
    {
        m->setFont(font);
        m->setFontColor(fontColor);
        m->setPen(pen);
        m->setBrush(brush);
        m->setAlign(align);
    }
    // Compares the five values whole, so a change to any part of a pen or brush, such as its width
    // or pattern, counts as a difference. The tests rely on this to show that a shape was left
    // alone.
    bool operator==(const Format& o) const
    {
        return font == o.font && fontColor == o.fontColor && pen == o.pen && brush == o.brush && align == o.align;
    }
};

// Weight and slant are both set explicitly, so that a plain font is as definite as a bold or
// italic one.
QFont makeFont(const QString& family, int points, bool bold, bool italic)
{
    QFont font(family, points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The two formats differ in each of the five values, so a widget showing the wrong shape's value
// cannot pass by chance. Their widths, 3 and 7, lie below the spin box's top value of 10 and
// differ from its default of 1. The alignments pair one horizontal with one vertical flag: right
// and bottom give 0x2 | 0x40 = 0x42, while centre and top give 0x4 | 0x20 = 0x24.
const Format formatRed = {makeFont(QStringLiteral("Serif"), 14, true, false), QColor(Qt::darkRed),
    QPen(QColor(Qt::red), 3, Qt::DashLine), QBrush(QColor(Qt::yellow), Qt::CrossPattern),
    int(Qt::AlignRight | Qt::AlignBottom)};
const Format formatBlue = {makeFont(QStringLiteral("Sans Serif"), 9, false, true), QColor(Qt::darkBlue),
    QPen(QColor(Qt::blue), 7, Qt::DotLine), QBrush(QColor(Qt::cyan), Qt::Dense3Pattern),
    int(Qt::AlignHCenter | Qt::AlignTop)};

// What the format widgets show.
struct Shown
{
    // Line and fill styles are held as the names that the list boxes use, so they can be compared
    // directly with the names written to the settings, such as "DashDot".
    QFont font;
    QColor fontColor;
    QColor lineColor;
    QString lineStyle;
    int lineWidth;
    QColor fillColor;
    QString fillStyle;
};

// Reads the widgets and not a model, so that a test can hold the result against a model's format
// or against stored settings. The values stand in the order of the struct's fields, because the
// aggregate is filled by position.
Shown shownIn(Vantorel* w)
{
    return {w->fontChooser->getFont(), w->actionFontColor->getCurrentColor(), w->actionLineColor->getCurrentColor(),
        QLatin1String(FGWPenStyleListBox::getPenStyle(w->comboLineStyle->getPenStyle())), w->spinLineWidth->value(),
        w->actionFillColor->getCurrentColor(),
        QLatin1String(FGWBrushStyleListBox::getBrushStyle(w->comboFillStyle->getBrushStyle()))};
}

// Compares the font by family, size, bold and italic, and leaves out the alignment, which
// checkedAlign covers. A failing QCOMPARE returns from this helper alone: the test is marked as
// failed, but its caller runs on.
void compareShown(Vantorel* w, const Format& f)
{
    const Shown s = shownIn(w);
    QCOMPARE(s.font.family(), f.font.family());
    QCOMPARE(s.font.pointSize(), f.font.pointSize());
    QCOMPARE(s.font.bold(), f.font.bold());
    QCOMPARE(s.font.italic(), f.font.italic());
    QCOMPARE(s.fontColor, f.fontColor);
    QCOMPARE(s.lineColor, f.pen.color());
    QCOMPARE(s.lineStyle, QLatin1String(FGWPenStyleListBox::getPenStyle(f.pen.style())));
    QCOMPARE(s.lineWidth, f.pen.width());
    QCOMPARE(s.fillColor, f.brush.color());
    QCOMPARE(s.fillStyle, QLatin1String(FGWBrushStyleListBox::getBrushStyle(f.brush.style())));
}

// The horizontal actions come first, then the vertical ones. checkedAlign keeps this order, and
// the tests' expected lists depend on it, so a new order here means changing those lists too.
QList<QAction*> alignActions(Vantorel* w)
{
    return {w->actionAlignLeft, w->actionAlignHCenter, w->actionAlignRight, w->actionAlignTop,
        w->actionAlignVCenter, w->actionAlignBottom};
}

// The names of the checked alignment actions.
QStringList checkedAlign(Vantorel* w)
{
    // The names follow the order of alignActions, not the order in which the actions were checked.
    QStringList names;
    for (QAction* a : alignActions(w)) {
        if (a->isChecked())
            names << a->objectName();
    }
    return names;
}

// A diagram open in the window's editor, with two rectangles of their own formats and one that
// keeps the diagram's.
struct OpenDiagram
{
    // These are plain pointers that this struct does not delete. They are valid as long as the
    // window's workspace keeps the diagram, so the window has to outlive this object.
    DDiagram* diagram = nullptr;
    DDiagramEditor* editor = nullptr;
    DRectangle* first = nullptr;
    DRectangle* second = nullptr;
    DRectangle* plain = nullptr;

    // The editor is opened before it is asked for. The shapes are laid out from left to right and
    // made in the order first, second, plain, which is the order that decides whose format is
    // shown when several are selected. The modified flag is cleared last, so that a test sees just
    // its own changes.
    explicit OpenDiagram(Vantorel* window)
    {
        diagram = window->workspace->addDiagram(QString());
        diagram->slotOpenEditor();
        editor = diagram->getDiagramEditor();
        first = diagram->getNewDRectangle(QPoint(10, 10));
        second = diagram->getNewDRectangle(QPoint(200, 10));
        plain = diagram->getNewDRectangle(QPoint(400, 10));
        formatRed.applyTo(first);
        formatBlue.applyTo(second);
        diagram->setModified(false);
    }
    // The tests declare the window before this object, so this runs while the diagram still
    // exists. It leaves the diagram unmodified when the window is destroyed, whatever the test
    // changed.
    ~OpenDiagram() { diagram->setModified(false); }
};

// The alignment groups are made disabled; their actions can be enabled once they are not.
void enableAlign(Vantorel* w)
{
    w->groupAlignHorizontal->setEnabled(true);
    w->groupAlignVertical->setEnabled(true);
    // Enabling a group does not enable an action that was disabled on its own, so each action is
    // enabled as well.
    for (QAction* a : alignActions(w))
        a->setEnabled(true);
}

// Enables the format widgets; the window's editor wiring has connected them to the editor.
void enableFormat(Vantorel* w)
{
    // The list's type is spelled out because the widgets have different classes, and a plain
    // braced list could not deduce a common pointer type. The three colour actions further down
    // share one class and need no such help.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             w->fontChooser, w->comboLineStyle, w->spinLineWidth, w->comboFillStyle, w->comboZoom})
        widget->setEnabled(true);
    enableAlign(w);
    for (QAction* a : {w->actionFontColor, w->actionLineColor, w->actionFillColor})
        a->setEnabled(true);
}

// The dock's tool box and the button with its label at a place of one of its pages.
QToolBox* toolBox(Vantorel* w)
{
    // Takes the first tool box found below the window, which works while the dock's is the one
    // found. The result is null if there is none; toolsDockPages checks for that, while cellAt
    // expects the box to exist.
    return w->findChild<QToolBox*>();
}

// Gives null when the page has no grid layout or the place is empty, so the caller has to check
// the result before looking inside the cell.
QWidget* cellAt(Vantorel* w, int page, int row, int column)
{
    auto* grid = qobject_cast<QGridLayout*>(toolBox(w)->widget(page)->layout());
    QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? item->widget() : nullptr;
}

// Finds the button by the action it carries and not by its label, because "Rule" stands on two
// pages. The result is null for a tool without a button, such as the arrow.
QToolButton* buttonOf(Vantorel* w, QAction* tool)
{
    for (QAbstractButton* b : w->buttonGroupTools->buttons()) {
        auto* button = qobject_cast<QToolButton*>(b);
        if (button && button->defaultAction() == tool)
            return button;
    }
    return nullptr;
}

// Collects each checked button instead of asking the group for its one checked button, so that a
// second button left checked by mistake would show up in the comparison.
QList<QAbstractButton*> checkedButtons(Vantorel* w)
{
    QList<QAbstractButton*> checked;
    for (QAbstractButton* b : w->buttonGroupTools->buttons()) {
        if (b->isChecked())
            checked << b;
    }
    return checked;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. initTestCase runs once at the start, and init runs before each test and
// each row, so every case starts from empty settings.
class TestVantorelFormat : public QObject
{
    Q_OBJECT

private slots:
    // A QSettings made without arguments finds its storage by these two names, so they must be set
    // before the first one is created in init.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
        QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    }

    // Clears what an earlier row stored; a line width of 9 left behind, for example, would change
    // the defaults that the next window shows.
    void init()
    {
        vttest::freshHome();
        QSettings().clear();
    }

    // ---- the Tools dock ----------------------------------------------------------------------

    void toolsDockPages()
    {
        Vantorel window;
        QToolBox* box = toolBox(&window);
        QVERIFY(box);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("Diagram"));
        QCOMPARE(box->itemText(1), QStringLiteral("Physical Model"));
        QCOMPARE(box->itemText(2), QStringLiteral("Logical Model"));
        // The counts per page add up to the 26 buttons expected in the button group below (7 + 11
        // + 8), so a button put on a page but left out of the group would be noticed. A new tool
        // changes both its page's count and the total.
        const int buttons[] = {7, 11, 8};
        for (int page = 0; page < 3; ++page)
            QCOMPARE(box->widget(page)->findChildren<QToolButton*>().size(), buttons[page]);
        QCOMPARE(window.buttonGroupTools->buttons().size(), 26);
        QVERIFY(window.buttonGroupTools->exclusive());
        // The arrow has a tool action but no button.
        QVERIFY(window.toolArrow);
        QVERIFY(!buttonOf(&window, window.toolArrow));
        // Even without a button, the arrow is tied to its menu action like the other tools.
        QCOMPARE(window.toolArrow->getSyncAction(), window.actionToolArrow);
        QCOMPARE(checkedButtons(&window).size(), 0);
    }

    // A sample of 14 of the 26 buttons, found by page, row and column because a label such as
    // "Rule" is not unique: on page 1 it mirrors actionToolPMRule and on page 2 actionToolLMRule.
    // The grouped column is true for tools that stay checked as the current drawing tool, and
    // false for those that cannot be checked and belong to no action group.
    void toolButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("mirrors");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("Text") << 0 << 0 << 0 << "Text" << "actionToolText" << true;
        QTest::newRow("Image") << 0 << 2 << 1 << "Image" << "actionToolImage" << true;
        QTest::newRow("Ellipse") << 0 << 3 << 0 << "Ellipse" << "actionToolEllipse" << true;
        QTest::newRow("Table") << 1 << 0 << 0 << "Table" << "actionToolTable" << true;
        QTest::newRow("TableDerived") << 1 << 0 << 1 << "TableDerived" << "actionToolTableDerived" << true;
        QTest::newRow("Inherit") << 1 << 2 << 0 << "Inherit" << "actionToolInherit" << true;
        // Rule stands before Domain although Domain is made first.
        QTest::newRow("PM Rule") << 1 << 2 << 1 << "Rule" << "actionToolPMRule" << false;
        QTest::newRow("PM Domain") << 1 << 3 << 0 << "Domain" << "actionToolPMDomain" << false;
        QTest::newRow("Sequence") << 1 << 3 << 1 << "Sequence" << "actionToolSequence" << false;
        QTest::newRow("Trigger") << 1 << 5 << 0 << "Trigger" << "actionToolTrigger" << false;
        QTest::newRow("Entity") << 2 << 0 << 0 << "Entity" << "actionToolEntity" << true;
        QTest::newRow("Inheritance Link") << 2 << 2 << 0 << "Inheritance Link" << "actionToolInheritanceLink" << true;
        QTest::newRow("LM Rule") << 2 << 2 << 1 << "Rule" << "actionToolLMRule" << false;
        QTest::newRow("Data Item") << 2 << 3 << 1 << "Data Item" << "actionToolDataItem" << false;
    }

    void toolButtons()
    {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, label);
        QFETCH(QString, mirrors);
        QFETCH(bool, grouped);
        Vantorel window;
        // The cell is a container widget that holds both the button and its label, so both are
        // looked up among its children.
        QWidget* cell = cellAt(&window, page, row, column);
        QVERIFY(cell);
        auto* button = cell->findChild<QToolButton*>();
        auto* text = cell->findChild<QLabel*>();
        QVERIFY(button && text);
        QCOMPARE(text->text(), label);
        auto* tool = qobject_cast<FGWTabAction*>(button->defaultAction());
        QVERIFY(tool);
        QCOMPARE(tool->text(), label);
        QCOMPARE(tool->getSyncAction()->objectName(), mirrors);
        // QIcon has no comparison operator. Equal cache keys show that the dock's action carries a
        // copy of the very icon of the action it mirrors.
        QCOMPARE(tool->icon().cacheKey(), tool->getSyncAction()->icon().cacheKey());
        QCOMPARE(tool->isCheckable(), grouped);
        QCOMPARE(tool->actionGroup() != nullptr, grouped);
        // The group's name is read just for grouped tools, since the others have no group to ask.
        if (grouped)
            QCOMPARE(tool->actionGroup()->objectName(), QStringLiteral("toolsDiagram"));
    }

    // A click on the dock checks its button and the drawing tool it mirrors, and only those.
    void clickOnTheDock()
    {
        Vantorel window;
        // click() does nothing on a disabled button, so the tools are enabled first.
        for (QAction* a : window.groupTools->actions())
            a->setEnabled(true);
        QToolButton* table = buttonOf(&window, window.toolTable);
        QToolButton* text = buttonOf(&window, window.toolText);
        QVERIFY(table && text);
        QSignalSpy triggered(window.toolTable, &QAction::triggered);

        // Text is clicked first so that the click on Table has a checked button and a checked menu
        // action to replace. Without it, the checks that Text is unchecked would prove nothing.
        text->click();
        table->click();
        QCOMPARE(triggered.size(), 1);
        QVERIFY(table->isChecked());
        QVERIFY(!text->isChecked());
        QCOMPARE(checkedButtons(&window), QList<QAbstractButton*>{table});
        QVERIFY(window.actionToolTable->isChecked());
        QVERIFY(!window.actionToolText->isChecked());
        QVERIFY(!window.actionToolArrow->isChecked());
    }

    // A drawing tool picked in a menu or tool bar shows as the checked button.
    void pickInAMenuShowsOnTheDock()
    {
        Vantorel window;
        // This goes the opposite way from clickOnTheDock: the menu's action is triggered, and the
        // dock's action and button have to follow.
        window.actionToolView->setEnabled(true);
        window.actionToolView->trigger();
        QVERIFY(window.toolView->isChecked());
        // If View had no button, the expected list would hold a null pointer and the comparison
        // would fail, because checkedButtons adds just real buttons.
        QCOMPARE(checkedButtons(&window), QList<QAbstractButton*>{buttonOf(&window, window.toolView)});
    }

    // The diagram's return to the arrow leaves no button checked, also once the tool that was
    // shown changes later (the editor wiring enables and disables it).
    void backToTheArrow()
    {
        Vantorel window;
        OpenDiagram open(&window);
        // A connection made by name is resolved at run time, and a misspelt signal or slot gives
        // an invalid connection instead of a build error. The result is therefore verified.
        QVERIFY(connect(open.diagram, SIGNAL(signalSetArrawMode()), &window, SLOT(slotSetArrowMode())));
        window.toolRectangle->setEnabled(true);
        QToolButton* rectangle = buttonOf(&window, window.toolRectangle);
        rectangle->click();
        QVERIFY(rectangle->isChecked());

        // The change starts in the diagram and not in the window, so the checks below cover the
        // whole way from the diagram to the menu action and the dock.
        open.diagram->slotSetDrawModeArrow();
        QVERIFY(window.actionToolArrow->isChecked());
        QVERIFY(!window.actionToolRectangle->isChecked());
        QCOMPARE(checkedButtons(&window).size(), 0);
        // An exclusive button group refuses to uncheck its checked button directly. Clearing the
        // dock may need that rule lifted for a moment, so this makes sure that it applies again
        // afterwards.
        QVERIFY(window.buttonGroupTools->exclusive());
        // A tool button takes its state afresh from its default action whenever that action
        // changes. Had the button alone been unchecked and its action left checked, this switch
        // off and on would check the button again.
        window.toolRectangle->setEnabled(false);
        window.toolRectangle->setEnabled(true);
        QVERIFY(!rectangle->isChecked());
    }

    // ---- the format tool bars -------------------------------------------------------------------

    void defaultsWithNoEditor_data()
    {
        // The keys in the stored column are relative to the defaults' path, which the test puts in
        // front of them. The other columns hold what the widgets must show once the window is
        // built.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("fontColor");
        QTest::addColumn<QColor>("lineColor");
        QTest::addColumn<QString>("lineStyle");
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<QColor>("fillColor");
        QTest::addColumn<QString>("fillStyle");
        QTest::newRow("none stored") << QVariantMap() << false << false << QColor(Qt::black) << QColor(Qt::black)
                                     << "Solid" << 1 << QColor(Qt::white) << "none";
        // The colours come as names or hex strings: "#102030" must be read as 0x10, 0x20, 0x30,
        // and "#00ff00" equals Qt::green.
        const QVariantMap stored = {{"Font/Bold", true}, {"Font/Italic", true}, {"Font/Color", "#102030"},
            {"Line/Color", "red"}, {"Line/Style", "DashDot"}, {"Line/Width", 4}, {"Fill/Color", "#00ff00"},
            {"Fill/Style", "Cross"}};
        QTest::newRow("stored") << stored << true << true << QColor(0x10, 0x20, 0x30) << QColor(Qt::red) << "DashDot"
                                << 4 << QColor(Qt::green) << "Cross";
        // The spin box limits a value to its range, so a stored width of 25 shows as 10.
        QTest::newRow("width above the range") << QVariantMap{{"Line/Width", 25}} << false << false
                                               << QColor(Qt::black) << QColor(Qt::black) << "Solid" << 10
                                               << QColor(Qt::white) << "none";
        // A width that is no number ends at 1, and unknown style names fall back to "Solid" and
        // "none". An unreadable font colour is not replaced by black: the invalid QColor itself is
        // what the font colour action must hold.
        QTest::newRow("hand-edited") << QVariantMap{{"Line/Width", "wide"}, {"Line/Style", "Wavy"},
                                            {"Fill/Style", "Stripes"}, {"Font/Color", "no colour"}}
                                     << false << false << QColor() << QColor(Qt::black) << "Solid" << 1
                                     << QColor(Qt::white) << "none";
    }

    void defaultsWithNoEditor()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, fontColor);
        QFETCH(QColor, lineColor);
        QFETCH(QString, lineStyle);
        QFETCH(int, lineWidth);
        QFETCH(QColor, fillColor);
        QFETCH(QString, fillStyle);
        {
            // The inner scope destroys the settings object, which writes out its values, before
            // the window is built.
            QSettings settings;
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                settings.setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/") + it.key(), it.value());
        }
        // The test calls no load function, so the window has to read the stored values while it is
        // being constructed. Storing them any later would leave the built-in defaults on show.
        Vantorel window;
        const Shown shown = shownIn(&window);
        // No row stores a family or a size, so the application's own font has to show through.
        QCOMPARE(shown.font.family(), QFont().family());
        QCOMPARE(shown.font.pointSize(), QFont().pointSize());
        QCOMPARE(shown.font.bold(), bold);
        QCOMPARE(shown.font.italic(), italic);
        QCOMPARE(shown.fontColor, fontColor);
        QCOMPARE(shown.lineColor, lineColor);
        QCOMPARE(shown.lineStyle, lineStyle);
        QCOMPARE(shown.lineWidth, lineWidth);
        QCOMPARE(shown.fillColor, fillColor);
        QCOMPARE(shown.fillStyle, fillStyle);
        // Without an open editor there is nothing to format, so the widgets show the defaults but
        // stay disabled.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 window.fontChooser, window.comboLineStyle, window.spinLineWidth, window.comboFillStyle})
            QVERIFY(!w->isEnabled());
        for (QAction* a : alignActions(&window) +
                QList<QAction*>{window.actionFontColor, window.actionLineColor, window.actionFillColor})
            QVERIFY(!a->isEnabled());
    }

    // Covers the parts of the stored font that defaultsWithNoEditor leaves out: family, size,
    // underline and strike-out.
    void storedFont()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Font/Family"), QStringLiteral("Serif"));
            settings.setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Font/PointSize"), 17);
            settings.setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Font/Underline"), true);
            settings.setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Font/StrikeOut"), true);
        }
        Vantorel window;
        const QFont font = window.fontChooser->getFont();
        QCOMPARE(font.family(), QStringLiteral("Serif"));
        QCOMPARE(font.pointSize(), 17);
        QVERIFY(font.underline());
        QVERIFY(font.strikeOut());
    }

    // The first selected shape in the diagram's order is shown, whatever the others hold; with
    // none selected, the diagram's own format.
    void selectionShown_data()
    {
        // The "several" row selects two shapes with different formats, so that showing the second
        // one's values, or a mixture, would fail.
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<bool>("selectSecond");
        QTest::addColumn<QString>("shows");
        QTest::newRow("one") << false << true << "second";
        QTest::newRow("several") << true << true << "first";
        QTest::newRow("none") << false << false << "diagram";
    }

    void selectionShown()
    {
        QFETCH(bool, selectFirst);
        QFETCH(bool, selectSecond);
        QFETCH(QString, shows);
        FormatWindow window;
        OpenDiagram open(&window);
        // A sync without a model works from the window's current editor, so this makes sure that
        // opening the diagram has set it.
        QCOMPARE(window.currentEditor, open.editor);
        open.first->select(selectFirst);
        open.second->select(selectSecond);
        // A zoom other than the usual 100% shows that the combo box is filled from the canvas and
        // does not merely keep its old text.
        open.editor->getContainer()->setZoom(QStringLiteral("150%"));
        // The cast gives the inner choice between a rectangle and the diagram the common type
        // MVCModel*, which the outer choice can then convert to as well.
        const MVCModel* source = shows == QLatin1String("first") ? open.first
            : shows == QLatin1String("second")                   ? static_cast<MVCModel*>(open.second)
                                                                 : open.diagram;
        // Taken before the sync, so that a refill that altered its own source would be noticed as
        // a difference.
        const Format expected = Format::of(source);

        window.syncFormatToolBar(nullptr);
        compareShown(&window, expected);
        QCOMPARE(window.comboZoom->currentText(), open.editor->getContainer()->stringZoom);
        // With the "diagram" row the check marks are not compared, because OpenDiagram gives the
        // diagram no alignment of its own. The first shape's 0x42 must check right and bottom.
        if (shows == QLatin1String("first"))
            QCOMPARE(checkedAlign(&window), QStringList({"actionAlignRight", "actionAlignBottom"}));
        else if (shows == QLatin1String("second"))
            QCOMPARE(checkedAlign(&window), QStringList({"actionAlignHCenter", "actionAlignTop"}));
        QVERIFY(!open.diagram->getModified());
    }

    // A refill is display only: with the widgets connected to the editor, showing a selection
    // (or the defaults) changes no shape and leaves the diagram unmodified.
    void refillLeavesTheDiagramAlone_data()
    {
        QTest::addColumn<bool>("defaults");
        QTest::newRow("selection") << false;
        QTest::newRow("defaults") << true;
    }

    void refillLeavesTheDiagramAlone()
    {
        QFETCH(bool, defaults);
        FormatWindow window;
        OpenDiagram open(&window);
        // Every widget shows something other than what the refill brings; the window has wired
        // the widgets to the editor, so they are set quietly.
        {
            // The combo box's line edit is blocked as well, because blocking an object's signals
            // does not block those of its children. The blockers end with this scope, so the
            // widgets send signals again before the refill is tested.
            const QSignalBlocker a(window.fontChooser), b(window.spinLineWidth), c(window.comboLineStyle),
                d(window.comboFillStyle), e(window.comboZoom), f(window.comboZoom->lineEdit());
            window.fontChooser->setFont(makeFont(QStringLiteral("Monospace"), 30, false, false));
            window.spinLineWidth->setValue(1);
            window.comboLineStyle->setPenStyle(Qt::SolidLine);
            window.comboFillStyle->setBrushStyle(Qt::NoBrush);
            window.comboZoom->setEditText(QStringLiteral("75%"));
        }
        enableFormat(&window);
        open.first->select(true);
        open.second->select(true);
        // These copies are taken after the selection and before the refill, and are what the
        // shapes and the diagram are compared with afterwards.
        const Format first = Format::of(open.first);
        const Format second = Format::of(open.second);
        const Format own = Format::of(open.diagram);

        // The spies watch the widgets themselves. A signal sent during the refill would count as a
        // fault even if it carried a value that the shapes already had and so left no other trace.
        QSignalSpy font(window.fontChooser, &FGWFont::fontChanged);
        QSignalSpy width(window.spinLineWidth, &QSpinBox::valueChanged);
        QSignalSpy lineStyle(window.comboLineStyle, &QComboBox::currentIndexChanged);
        QSignalSpy fillStyle(window.comboFillStyle, &QComboBox::currentIndexChanged);
        QSignalSpy zoom(window.comboZoom, &QComboBox::editTextChanged);
        QSignalSpy colours(window.actionLineColor, &hkwidgets::SelectColorAction::activated);
        if (defaults) {
            // Stored after the window was built, so the 9 can appear only if loadFormatDefaults
            // reads the settings again instead of reusing what it read at the start.
            QSettings().setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Line/Width"), 9);
            window.loadFormatDefaults();
            QCOMPARE(window.spinLineWidth->value(), 9);
        } else {
            window.syncFormatToolBar(nullptr);
            compareShown(&window, first);
            QCOMPARE(window.comboZoom->currentText(), QStringLiteral("100%"));
        }

        QVERIFY(!open.diagram->getModified());
        QVERIFY(Format::of(open.first) == first);
        QVERIFY(Format::of(open.second) == second);
        QVERIFY(Format::of(open.diagram) == own);
        QCOMPARE(open.editor->getContainer()->stringZoom, QStringLiteral("100%"));
        for (QSignalSpy* spy : {&font, &width, &lineStyle, &fillStyle, &zoom, &colours})
            QCOMPARE(spy->size(), 0);

        // The widgets still reach the editor afterwards.
        window.spinLineWidth->setValue(2);
        // The spin box showed 3 or 9 after the refill, so setting 2 is a real change and sends its
        // signal. A refill that left the widget's signals blocked would leave the shapes at 3 and
        // 7.
        QCOMPARE(open.first->getPen().width(), 2);
        QCOMPARE(open.second->getPen().width(), 2);
    }

    // A user's change of each widget reaches every selected shape, and only those; with none
    // selected, the diagram's own value.
    void changeReachesTheSelection_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("selected");
        // Seven widgets with two rows each make 14 cases, named for example "font selection" and
        // "font diagram".
        for (const char* w : {"font", "fontColor", "lineColor", "lineStyle", "lineWidth", "fillColor", "fillStyle"}) {
            QTest::newRow(QByteArray(w).append(" selection").constData()) << QString::fromLatin1(w) << true;
            QTest::newRow(QByteArray(w).append(" diagram").constData()) << QString::fromLatin1(w) << false;
        }
    }

    void changeReachesTheSelection()
    {
        QFETCH(QString, widget);
        QFETCH(bool, selected);
        FormatWindow window;
        OpenDiagram open(&window);
        enableFormat(&window);
        open.first->select(selected);
        open.second->select(selected);
        // Brings the widgets in line with the selection first, so that the change below starts
        // from the value of the first selected shape or, with none selected, of the diagram.
        window.syncFormatToolBar(nullptr);
        const Format plain = Format::of(open.plain);

        // The value each widget is changed to, read back from a model.
        std::function<bool(const MVCModel*)> took;
        if (widget == QLatin1String("font")) {
            // It does not matter which check box is found: toggling any of them gives a new font,
            // and the whole font is then read back from the chooser. The lambda keeps its own
            // copy, as the local variable ends with this branch.
            window.fontChooser->findChild<QCheckBox*>()->toggle();
            const QFont font = window.fontChooser->getFont();
            took = [font](const MVCModel* m) { return m->getFont() == font; };
        } else if (widget == QLatin1String("fontColor")) {
            // Setting the colour prepares the action, and trigger() stands for the user's click
            // that applies it.
            window.actionFontColor->setCurrentColor(QColor(0x12, 0x34, 0x56));
            window.actionFontColor->trigger();
            took = [](const MVCModel* m) { return m->getPenFont().color() == QColor(0x12, 0x34, 0x56); };
        } else if (widget == QLatin1String("lineColor")) {
            window.actionLineColor->setCurrentColor(QColor(0x65, 0x43, 0x21));
            window.actionLineColor->trigger();
            took = [](const MVCModel* m) { return m->getPen().color() == QColor(0x65, 0x43, 0x21); };
        } else if (widget == QLatin1String("lineStyle")) {
            // QComboBox sends textActivated when a user picks an entry, not when code changes the
            // index, so the test sends it itself. The fill style below is handled the same way.
            window.comboLineStyle->setPenStyle(Qt::DashDotDotLine);
            emit window.comboLineStyle->textActivated(window.comboLineStyle->currentText());
            took = [](const MVCModel* m) { return m->getPen().style() == Qt::DashDotDotLine; };
        } else if (widget == QLatin1String("lineWidth")) {
            // With both shapes selected the box shows the first one's 3, so one step gives 4, and
            // the second shape must go from 7 to 4 as well.
            window.spinLineWidth->stepUp();
            const int width = window.spinLineWidth->value();
            took = [width](const MVCModel* m) { return m->getPen().width() == width; };
        } else if (widget == QLatin1String("fillColor")) {
            window.actionFillColor->setCurrentColor(QColor(0xab, 0xcd, 0xef));
            window.actionFillColor->trigger();
            took = [](const MVCModel* m) { return m->getBrush().color() == QColor(0xab, 0xcd, 0xef); };
        } else {
            window.comboFillStyle->setBrushStyle(Qt::BDiagPattern);
            emit window.comboFillStyle->textActivated(window.comboFillStyle->currentText());
            took = [](const MVCModel* m) { return m->getBrush().style() == Qt::BDiagPattern; };
        }

        // The change must land in one place: in both shapes when they are selected, or else in the
        // diagram.
        QCOMPARE(took(open.first), selected);
        QCOMPARE(took(open.second), selected);
        QCOMPARE(took(open.diagram), !selected);
        // A change of the selected shapes marks the diagram as modified, whereas a change of the
        // diagram's own value with nothing selected leaves the flag clear.
        QCOMPARE(open.diagram->getModified(), selected);
        QVERIFY(Format::of(open.plain) == plain);
    }

    void zoomReachesTheCanvas()
    {
        FormatWindow window;
        OpenDiagram open(&window);
        enableFormat(&window);
        // Editing the text in code also makes the combo box report the new text, so no extra
        // signal is needed here as it is for the style lists.
        window.comboZoom->setEditText(QStringLiteral("200%"));
        QCOMPARE(open.editor->getContainer()->stringZoom, QStringLiteral("200%"));
        QVERIFY(!open.diagram->getModified());
    }

    // The flag set applied by an alignment action is the one that the two groups show.
    void align_data()
    {
        // The applied value joins one horizontal and one vertical flag. Left with vertical centre
        // is 0x1 | 0x80 = 0x81. A group with nothing checked still adds a flag: a missing vertical
        // counts as bottom (0x1 | 0x40 = 0x41), and a missing horizontal as right (0x2 | 0x20 =
        // 0x22).
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("applied");
        QTest::newRow("left, vertical centre") << "actionAlignVCenter" << "actionAlignLeft" << 0x81;
        QTest::newRow("left, no vertical") << "" << "actionAlignLeft" << 0x41;
        QTest::newRow("top, no horizontal") << "" << "actionAlignTop" << 0x22;
        QTest::newRow("right, bottom") << "actionAlignBottom" << "actionAlignRight" << 0x42;
        QTest::newRow("centre, bottom") << "actionAlignBottom" << "actionAlignHCenter" << 0x44;
    }

    void align()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, pressed);
        QFETCH(int, applied);
        FormatWindow window;
        OpenDiagram open(&window);
        enableFormat(&window);
        // Clears whatever the window had checked, so that an empty name in a row really means a
        // group without a checked action.
        for (QAction* a : alignActions(&window))
            a->setChecked(false);
        // setChecked() does not send triggered(), so this sets the group's state without standing
        // for a press by the user.
        if (!vertical.isEmpty())
            window.findChild<QAction*>(vertical)->setChecked(true);
        open.second->select(true);

        window.findChild<QAction*>(pressed)->trigger();
        // The first shape is not selected and must keep its own 0x42, while the second one's 0x24
        // is replaced.
        QCOMPARE(open.second->getAlign(), applied);
        QCOMPARE(open.first->getAlign(), formatRed.align);
        QVERIFY(open.diagram->getModified());

        // With nothing selected the diagram takes the alignment.
        open.second->select(false);
        // In the row that has already pressed this action it is still checked, yet trigger() sends
        // its signal again, so the diagram receives the alignment there too.
        window.actionAlignRight->trigger();
        // The mask keeps the horizontal flags. The vertical part depends on what the row left
        // checked and is not compared here.
        QCOMPARE(open.diagram->getAlign() & 0xf, int(Qt::AlignRight));
    }

    void alignWithoutAnEditorDoesNothing()
    {
        FormatWindow window;
        enableAlign(&window);
        // There is no editor to receive the alignment, so the press must pass without a crash and
        // change nothing but the check mark.
        window.actionAlignLeft->trigger();
        QVERIFY(window.actionAlignLeft->isChecked());
    }

    // Showing an alignment checks one action of each group that has a flag in the set; a group
    // without one keeps its check.
    void alignShown_data()
    {
        // Each row starts with right and top checked, as set in the test. In the first, left is
        // shown although the horizontal centre flag is set too. In the second, justify has no
        // action of its own, so right stays while bottom replaces top. In the last, no flag is set
        // and both checks stay.
        QTest::addColumn<int>("align");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("left and centre") << int(Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter)
                                         << QStringList({"actionAlignLeft", "actionAlignVCenter"});
        QTest::newRow("justify alone") << int(Qt::AlignJustify | Qt::AlignBottom)
                                       << QStringList({"actionAlignRight", "actionAlignBottom"});
        QTest::newRow("nothing") << 0 << QStringList({"actionAlignRight", "actionAlignTop"});
    }

    void alignShown()
    {
        QFETCH(int, align);
        QFETCH(QStringList, checked);
        FormatWindow window;
        OpenDiagram open(&window);
        // Checked before the sync, so that a group whose check is kept can be told from one that
        // was cleared or set anew.
        window.actionAlignRight->setChecked(true);
        window.actionAlignTop->setChecked(true);
        open.first->setAlign(align);
        open.first->select(true);
        window.syncFormatToolBar(nullptr);
        QCOMPARE(checkedAlign(&window), checked);
    }

    // Another kind of model shows its own pen, brush and alignment; the font stays.
    void otherModelShowsItsLineAndFill()
    {
        FormatWindow window;
        SQLFile* file = window.workspace->addSQLFile(QString());
        // The blue format is unlike the defaults that the window starts with, so each value
        // compared below must come from the file.
        file->setPen(formatBlue.pen);
        file->setBrush(formatBlue.brush);
        file->setAlign(formatBlue.align);
        // Remembered before the sync, because the expected font and font colour are whatever the
        // widgets showed until then, not the file's.
        const QFont font = window.fontChooser->getFont();
        const QColor fontColor = window.actionFontColor->getCurrentColor();
        // The model is passed in directly, so no diagram or editor is needed, unlike the calls
        // with a null pointer.
        window.syncFormatToolBar(file);
        const Shown shown = shownIn(&window);
        QCOMPARE(shown.font, font);
        QCOMPARE(shown.fontColor, fontColor);
        QCOMPARE(shown.lineColor, formatBlue.pen.color());
        QCOMPARE(shown.lineWidth, formatBlue.pen.width());
        QCOMPARE(shown.lineStyle, QStringLiteral("Dot"));
        QCOMPARE(shown.fillColor, formatBlue.brush.color());
        QCOMPARE(shown.fillStyle, QStringLiteral("Dense3"));
        QCOMPARE(checkedAlign(&window), QStringList({"actionAlignHCenter", "actionAlignTop"}));
    }

    // With no editor the refill falls back to the settings' defaults.
    void noEditorShowsTheDefaults()
    {
        FormatWindow window;
        // Both values differ from the built-in defaults of 1 and white, so a refill that did
        // nothing would fail. The settings are empty here, as init cleared them.
        window.spinLineWidth->setValue(6);
        window.actionFillColor->setCurrentColor(Qt::red);
        window.syncFormatToolBar(nullptr);
        QCOMPARE(window.spinLineWidth->value(), 1);
        QCOMPARE(window.actionFillColor->getCurrentColor(), QColor(Qt::white));
    }
};

// The moc file is included below because the test class, with its Q_OBJECT macro, is declared in a
// source file and not in a header.
VT_TEST_MAIN(TestVantorelFormat)
#include "tst_vantorelformat.moc"
