// The colour pickers (palette of 146 entries, cells, the colour action and its icon band) and the
// find dialog.
#include "ColorPanel.h"
#include "ColorPanelButton.h"
#include "ModalSeam.h"
#include "SelectColorAction.h"
#include "VTFind.h"
#include "VTFindExtension.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace hkwidgets;

// Checks the colour widgets and the find dialog by driving them as a user would, with clicks,
// toggles and grabbed pixels. The colour tests go from a single cell to the panel that holds it,
// then to the action that owns two panels, a menu and an icon: a click on a cell becomes the
// panel's signal, which the action turns into its own signal. The last tests cover the find
// dialog's history and its optional parts. Each test builds its own widgets, so none relies on
// another having run.
class TestVTWidgets : public QObject
{
    Q_OBJECT
private slots:
    void paletteEntries();
    void paletteLayout();
    void insertKeepsFirstName();
    void activeButton();
    void buttonPaints();
    void panelSignals();
    void actionKinds_data();
    void actionKinds();
    void pickEmitsOnce();
    void colorDialog();
    void bandFollowsEnabledState();
    void toolButtonSetUp();
    void findHistory();
    void findReplaceAndAdvanced();
};

// Looks cells up by colour and reads the name from the tooltip. An invalid QColor and black both
// have RGB 0, so finding two different buttons shows that the panel keys on more than the RGB
// value.
void TestVTWidgets::paletteEntries()
{
    ColorPanel panel;
    const QList<ColorPanelButton*> buttons = panel.getButtons();
    QCOMPARE(buttons.size(), 146);
    ColorPanelButton* none = panel.getButton(QColor());
    ColorPanelButton* black = panel.getButton(Qt::black);
    QVERIFY(none && black && none != black);
    QCOMPARE(none->toolTip(), QString());
    QCOMPARE(panel.getButton(QColor(0xff, 0, 0))->toolTip(), QStringLiteral("Red"));
    QCOMPARE(panel.getButton(QColor(QStringLiteral("#7f7f7f")))->toolTip(), QStringLiteral("Grey 50%"));
    QCOMPARE(panel.getButton(QColor(QStringLiteral("#827f00")))->toolTip(), QStringLiteral("Dark Yellow"));
    QCOMPARE(panel.getButton(QColor(QStringLiteral("#32cd32")))->toolTip(), QStringLiteral("Lime Ggreen"));
    QCOMPARE(panel.getButton(QColor(QStringLiteral("#000080")))->toolTip(), QStringLiteral("Navy"));
    // A new panel starts with black active. The sunken frame is the only visible mark of the
    // active cell, so the frame style must change along with the flag.
    QVERIFY(black->getActive());
    QCOMPARE(black->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    QCOMPARE(none->frameStyle(), int(QFrame::NoFrame));
}

void TestVTWidgets::paletteLayout()
{
    ColorPanel panel;
    QGridLayout* grid = panel.getLayout();
    // 15 columns: nine full rows and 11 cells of a tenth, row by row from the top left.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), static_cast<QWidget*>(panel.getButton(QColor())));
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), static_cast<QWidget*>(panel.getButton(Qt::red)));
    // With 15 columns, row 1 column 11 is entry 1 * 15 + 11 = 26, counted from 0.
    QCOMPARE(grid->itemAtPosition(1, 11)->widget(), static_cast<QWidget*>(panel.getButton(Qt::black)));
    // 146 entries are 9 * 15 + 11, so the last one sits in row 9 at column 10 and column 11 of
    // that row stays empty.
    QVERIFY(grid->itemAtPosition(9, 10));
    QVERIFY(!grid->itemAtPosition(9, 11));
    // Changing the column count resizes the panel, and whatever contains it learns of that through
    // this signal.
    QSignalSpy changed(&panel, &ColorPanel::sizeChanged);
    panel.setNumCols(5);
    QVERIFY(changed.count() > 0);
    // The panel keeps its grid: the caller's pointer stays good.
    QCOMPARE(panel.getLayout(), grid);
    // Rebuilt in key order: "#000000" first, the no-colour entry ("none") last.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), static_cast<QWidget*>(panel.getButton(Qt::black)));
    // In 5 columns, 146 entries are 29 full rows and one more, so the last entry stands alone at
    // row 29, column 0.
    QCOMPARE(grid->itemAtPosition(29, 0)->widget(), static_cast<QWidget*>(panel.getButton(QColor())));
    QVERIFY(!grid->itemAtPosition(0, 5));
}

// The colour is the identity of an entry: inserting one the panel already holds leaves both the
// count and the first name alone, while a new colour makes 147.
void TestVTWidgets::insertKeepsFirstName()
{
    ColorPanel panel;
    panel.insertColor(QColor(QStringLiteral("#ff0000")), QStringLiteral("Scarlet"));
    QCOMPARE(panel.getButtons().size(), 146);
    QCOMPARE(panel.getButton(Qt::red)->toolTip(), QStringLiteral("Red"));
    panel.insertColor(QColor(1, 2, 3), QStringLiteral("Mine"));
    QCOMPARE(panel.getButtons().size(), 147);
    panel.clear();
    QVERIFY(panel.getButtons().isEmpty());
}

void TestVTWidgets::activeButton()
{
    ColorPanel panel;
    panel.setActiveColor(Qt::red);
    QVERIFY(!panel.getButton(Qt::black)->getActive());
    QVERIFY(panel.getButton(Qt::red)->getActive());
    // A colour the panel does not hold adds nothing.
    panel.setActiveColor(QColor(1, 2, 3));
    // Although nothing matches the colour asked for, the former active cell is still released, so
    // a panel can have no active cell at all.
    QVERIFY(!panel.getButton(Qt::red)->getActive());
    QCOMPARE(panel.getButtons().size(), 146);
}

// The cells are grabbed without being shown, since grab() renders a hidden widget too. The sampled
// pixels tell the grey frame near the edge from the fill in the middle.
void TestVTWidgets::buttonPaints()
{
    ColorPanelButton none(QColor(), nullptr);
    ColorPanelButton red(Qt::red, nullptr);
    const QImage imageNone = none.grab().toImage();
    const QImage imageRed = red.grab().toImage();
    QCOMPARE(imageNone.size(), QSize(16, 16));
    QCOMPARE(QColor(imageRed.pixel(7, 7)), QColor(Qt::red));
    QCOMPARE(QColor(imageRed.pixel(2, 2)), QColor(0xa0, 0xa0, 0xa4));
    QCOMPARE(QColor(imageNone.pixel(7, 7)), QColor(0xa0, 0xa0, 0xa4)); // on the diagonal
    // The pixel (9, 5) lies on the rising line x + y = 14 through (7, 7). White here shows that
    // the grey stroke crossing (7, 7) falls from left to right.
    QCOMPARE(QColor(imageNone.pixel(9, 5)), QColor(Qt::white));
}

void TestVTWidgets::panelSignals()
{
    ColorPanel panel;
    QSignalSpy selected(&panel, &ColorPanel::selected);
    QSignalSpy rejected(&panel, &ColorPanel::reject);
    QTest::mouseClick(panel.getButton(Qt::blue), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<QColor>(), QColor(Qt::blue));
    // The extra 40 pixels each way leave room beyond the cells, so a click 2 pixels from the
    // bottom right corner reaches the panel itself. It counts as a rejection and must not select
    // anything.
    panel.resize(panel.sizeHint() + QSize(40, 40));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(panel.width() - 2, panel.height() - 2));
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(selected.count(), 1);
}

// QtTest runs actionKinds() once for each row here. The line kind has an icon 18 pixels high, the
// others 16, and fill alone starts out white.
void TestVTWidgets::actionKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dialogEntry");
    QTest::addColumn<QColor>("initial");
    QTest::addColumn<QSize>("iconSize");
    QTest::newRow("text") << 0 << "Font Color" << "More Text Colors..." << QColor(Qt::black) << QSize(16, 16);
    QTest::newRow("line") << 1 << "Line Color" << "More Line Colors..." << QColor(Qt::black) << QSize(16, 18);
    QTest::newRow("fill") << 2 << "Fill Color" << "More Fill Colors..." << QColor(Qt::white) << QSize(16, 16);
}

void TestVTWidgets::actionKinds()
{
    QFETCH(int, kind);
    SelectColorAction action(kind, nullptr, "color");
    QTEST(action.text(), "text");
    QTEST(action.toolTip(), "text");
    QTEST(action.getCurrentColor(), "initial");
    QTEST(action.getMenu()->actions().at(0)->text(), "dialogEntry");
    QVERIFY(action.getMenu()->actions().at(1)->isSeparator());
    QCOMPARE(action.getMenu()->actions().at(2)->text(), QStringLiteral("Color"));
    QCOMPARE(action.getPalettePanel()->getButtons().size(), 146);
    // The custom panel starts empty; colorDialog() shows how it gets its first entry.
    QVERIFY(action.getCustomPanel()->getButtons().isEmpty());
    QFETCH(QSize, iconSize);
    const QPixmap icon = action.icon().pixmap(iconSize, QIcon::Normal, QIcon::Off);
    QCOMPARE(icon.size(), iconSize);
    action.setCurrentColor(QColor(Qt::green));
    const QImage image = action.icon().pixmap(iconSize, QIcon::Normal, QIcon::Off).toImage();
    for (const QRect& band : SelectColorAction::getBand(kind)) {
        // The band is clipped to the icon because a pixel outside the image can't be read.
        // QRect::bottomRight() is inclusive, so both corners are valid pixel positions.
        const QRect inside = band.intersected(QRect(QPoint(0, 0), iconSize));
        QCOMPARE(QColor(image.pixel(inside.topLeft())), QColor(Qt::green));
        QCOMPARE(QColor(image.pixel(inside.bottomRight())), QColor(Qt::green));
    }
    // An unknown kind gets no texts, no dialog entry and no colour.
    SelectColorAction other(7, nullptr, "other");
    QCOMPARE(other.text(), QString());
    QVERIFY(!other.getCurrentColor().isValid());
    // One entry fewer than the three checked above, as the dialog entry is left out.
    QCOMPARE(other.getMenu()->actions().size(), 2);
}

void TestVTWidgets::pickEmitsOnce()
{
    SelectColorAction action(2, nullptr, "fill");
    QSignalSpy activated(&action, &SelectColorAction::activated);
    // White is already the fill kind's initial colour; setting it from code emits nothing.
    action.setCurrentColor(Qt::white);
    QCOMPARE(activated.count(), 0);
    action.getPalettePanel()->show();
    QTest::mouseClick(action.getPalettePanel()->getButton(QColor(QStringLiteral("#9932cc"))), Qt::LeftButton);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<QColor>(), QColor(QStringLiteral("#9932cc")));
    QVERIFY(!action.getPalettePanel()->isVisible());
    // "No colour" is a real choice: it is emitted as an invalid QColor, so receivers of the signal
    // must be ready for one.
    QTest::mouseClick(action.getPalettePanel()->getButton(QColor()), Qt::LeftButton);
    QCOMPARE(activated.count(), 2);
    QVERIFY(!activated.at(1).at(0).value<QColor>().isValid());
    // Triggering the action itself also emits, which lets the user apply the current colour again
    // without opening the palette.
    action.trigger();
    QCOMPARE(activated.count(), 3);
}

// Follows the dialog entry through one accepted and one cancelled choice. Only one answer is
// queued, so the second trigger finds none and must change neither the colour nor the signal
// count.
void TestVTWidgets::colorDialog()
{
    SelectColorAction action(1, nullptr, "line");
    QSignalSpy activated(&action, &SelectColorAction::activated);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::colorValue(QColor(10, 20, 30)));
    action.getMenu()->actions().at(0)->trigger();
    // The dialog is opened on the action's current colour, here still the initial black.
    QCOMPARE(answers.requests().at(0).color, QColor(Qt::black));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(action.getCurrentColor(), QColor(10, 20, 30));
    QCOMPARE(action.getCustomPanel()->getButtons().size(), 1);
    action.getMenu()->actions().at(0)->trigger(); // cancelled
    QCOMPARE(activated.count(), 1);
    QCOMPARE(action.getCurrentColor(), QColor(10, 20, 30));
}

// The band is painted into the pixmap of the mode the action is in when the colour is set. Blue,
// set while disabled, shows in the disabled pixmap, and the normal one still holds the earlier red
// after enabling.
void TestVTWidgets::bandFollowsEnabledState()
{
    SelectColorAction action(0, nullptr, "font");
    action.setCurrentColor(Qt::red);
    action.setEnabled(false);
    QVERIFY(!action.getMenu()->menuAction()->isEnabled());
    action.setCurrentColor(Qt::blue);
    const QImage disabled = action.icon().pixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off).toImage();
    QCOMPARE(QColor(disabled.pixel(0, 15)), QColor(Qt::blue));
    action.setEnabled(true);
    const QImage normal = action.icon().pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).toImage();
    QCOMPARE(QColor(normal.pixel(0, 15)), QColor(Qt::red));
}

void TestVTWidgets::toolButtonSetUp()
{
    SelectColorAction action(0, nullptr, "font");
    QToolButton button;
    action.setupWidget(&button);
    QCOMPARE(button.menu(), action.getMenu());
    QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button.height(), 22);
    // A widget that is not a tool button is accepted too; the call just has to return.
    QLabel label;
    action.setupWidget(&label);
}

// Confirms a search by the button and by calling the slot directly, then cancels one. Accepting
// and rejecting set the dialog's result even though exec() is never called.
void TestVTWidgets::findHistory()
{
    VTFind find(nullptr, false);
    QCOMPARE(find.windowTitle(), QStringLiteral("Find..."));
    find.getFindCombo()->setEditText(QStringLiteral("ORDERS"));
    find.getFindButton()->click();
    QCOMPARE(find.result(), int(QDialog::Accepted));
    find.getFindCombo()->setEditText(QStringLiteral("ORDERS"));
    find.slotFind();
    QCOMPARE(find.getFindCombo()->count(), 2);
    QCOMPARE(find.getFindText(), QStringLiteral("ORDERS"));
    find.getFindCombo()->setEditText(QStringLiteral("never"));
    find.getCancelButton()->click();
    QCOMPARE(find.result(), int(QDialog::Rejected));
    // Text typed before Cancel does not enter the history, so the count stays where the searches
    // left it.
    QCOMPARE(find.getFindCombo()->count(), 2);
}

void TestVTWidgets::findReplaceAndAdvanced()
{
    VTFind find(nullptr, true);
    // isVisible() is true only when the window is shown as well, so without this the visibility
    // checks below would fail.
    find.show();
    QVERIFY(find.getReplace());
    QVERIFY(find.getReplaceLabel()->isVisible());
    find.setReplace(false);
    QVERIFY(!find.getReplaceLabel()->isVisible());
    QVERIFY(!find.getReplaceCombo()->isVisible());
    find.setReplace(true);
    QVERIFY(find.getReplaceCombo()->isVisible());
    QVERIFY(!find.getWholeWord() && !find.getMatchCase() && !find.getSelected());

    VTFindExtension* extension = find.extension();
    QVERIFY(!extension->isVisible());
    extension->listClasses->addItems({"Model", "Procedsure", "Domain", "Table", "View", "SQL File"});
    // The advanced button is a toggle: its checked state shows or hides the extension.
    find.getAdvancedButton()->setChecked(true);
    QVERIFY(extension->isVisible());
    extension->listClasses->item(3)->setSelected(true);
    extension->listClasses->item(5)->setSelected(true);
    QCOMPARE(extension->listClasses->selectionMode(), QAbstractItemView::ExtendedSelection);
    find.getAdvancedButton()->setChecked(false);
    QVERIFY(!extension->isVisible());
    // Hiding the extension keeps the classes chosen in it, here items 3 and 5, so closing it does
    // not lose the user's selection.
    QCOMPARE(extension->listClasses->selectedItems().size(), 2);
    QVERIFY(!extension->comboScope->isEditable());
}

VT_TEST_MAIN(TestVTWidgets)
#include "tst_vtwidgets.moc"
