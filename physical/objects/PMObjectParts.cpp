/*
 * Carries out storage, printing, checking, page and drawing steps on an object that the caller
 * passes in. An HTML page is built in order: getPageStart gives the head and text blocks, the
 * caller may add tables, and doPageEnd closes the text and writes it. A drawing goes from
 * getPictureArea through getPictureSize to getPicture, while doSavePicture hands a finished
 * picture to the exporter. Checker asks the model how severe a rule is and sends findings to the
 * object. Icons are kept in MVCModel's cache, not here.
 */
#include "PMObjectParts.h"

#include "DObject.h"
#include "HKRichText.h"
#include "MVCExportHTML.h"
#include "MVCModel.h"
#include "PMExportFiles.h"
#include "PMIcons.h"
#include "PMModel.h"
#include "PMReport.h"
#include "PMValidator.h"

#include <QDir>
#include <QDomCDATASection>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace PMObjectParts {

// ---- the model file ----------------------------------------------------------------------------

void setCData(QDomDocument* doc, QDomElement& element, const QString& tag, const QString& text)
{
    // An empty text leaves no element behind, so in the file it looks the same as a text that was
    // never set.
    if (text.isEmpty())
        return;
    QDomElement child = doc->createElement(tag);
    element.appendChild(child);
    child.appendChild(doc->createCDATASection(text));
}

QString getCData(const QDomElement& element, bool* found)
{
    QString text;
    bool any = false;
    // Only direct children count: plain text such as indentation and anything inside nested
    // elements is skipped. Sections "a]]" and ">b" come back as "a]]>b".
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isCDATASection())
            continue;
        text += node.toCDATASection().data();
        any = true;
    }
    // This tells an empty CDATA section from none at all, which the returned text alone cannot
    // show.
    if (found)
        *found = any;
    return text;
}

void doPreSave(MVCModel* object)
{
    // An identifier already given is kept, so saving again does not renumber the object. Without a
    // parent to number it, the object stays as it is.
    if (object->getOID() > 0)
        return;
    if (MVCModel* parent = object->getParent())
        object->setOID(parent->getNextOID(true));
}

// ---- the printed report ---------------------------------------------------------------------------

void doPrintHeading(PMReport* report, const QString& name, bool emptyLineAfter)
{
    QPainter* painter = report->getPainter();
    // The font is taken before the bold one is set, because the last line puts it back for the
    // text that follows. Without an active painter the default font stands in.
    const QFont normal = painter && painter->isActive() ? painter->font() : QFont();
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(name.isEmpty() ? QStringLiteral("unknown") : name, true, false);
    if (emptyLineAfter)
        report->PrintLine(QString(), true, false);
    report->setFont(normal);
}

void doPrintBlock(PMReport* report, const QString& label, const QString& text)
{
    if (text.isEmpty())
        return;
    report->PrintLine(QString(), true, false);
    report->PrintLine(label, true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(text.trimmed(), true, true);
}

// ---- validation --------------------------------------------------------------------------------------

Checker::Checker(MVCModel* object, PMModel* model, const FGWObjectPathList& path)
    : object(object)
    , model(model)
    , path(path)
{ }

// `holds` means that the problem exists, not that the object satisfies the rule. An empty severity
// means the rule is off, and without a model nothing is reported.
void Checker::check(const QString& rule, bool holds)
{
    if (!model)
        return;
    const QString severity = model->getValidationPropertyValue(rule);
    if (severity.isEmpty() || !holds)
        return;
    object->doMessageValidate(
        path, severity, PMValidator::named(rule, PMValidator::getLabel(object)));
}

void Checker::checkCommon(const QString& word, const QString& description)
{
    // The rule texts are joined here and serve as lookup keys, so `word` must give the exact text
    // of the model's rule: "Domain" asks for "Domain name missing".
    check(word + QStringLiteral(" name missing"), object->getName().isEmpty());
    check(word + QStringLiteral(" code missing"), object->getCode().isEmpty());
    check(word + QStringLiteral(" comment missing"), object->getComment().isEmpty());
    check(word + QStringLiteral(" description missing"), description.isEmpty());
    if (!model)
        return;
    // An empty name or code gets an empty severity, as a rule that is off does. Two unnamed
    // objects are therefore reported as missing a name, not as duplicates of each other.
    const QString nameRule = word + QStringLiteral(" name duplicate");
    const QString codeRule = word + QStringLiteral(" code duplicate");
    const QString nameSeverity
        = object->getName().isEmpty() ? QString() : model->getValidationPropertyValue(nameRule);
    const QString codeSeverity
        = object->getCode().isEmpty() ? QString() : model->getValidationPropertyValue(codeRule);
    // With neither rule to answer, the model is not searched for duplicates.
    if (nameSeverity.isEmpty() && codeSeverity.isEmpty())
        return;
    bool sameName = false;
    bool sameCode = false;
    // A null pointer stands for the half that is not wanted. Its flag stays false, so no message
    // below goes out with an empty severity.
    if (!model->getDuplicate(object, nameSeverity.isEmpty() ? nullptr : &sameName,
            codeSeverity.isEmpty() ? nullptr : &sameCode))
        return;
    const QString label = PMValidator::getLabel(object);
    if (sameName)
        object->doMessageValidate(path, nameSeverity, PMValidator::named(nameRule, label));
    if (sameCode)
        object->doMessageValidate(path, codeSeverity, PMValidator::named(codeRule, label));
}

// ---- the HTML pages ---------------------------------------------------------------------------------

QString getPageStart(MVCExportHTML* exporter, MVCModel* object, bool bodyOnly, const QString& kind,
    const QString& annotation, const QString& description)
{
    // The class name is that of the object's real class, so a dialect's derived class can have a
    // picture of its own.
    const QString className = QString::fromLatin1(object->metaObject()->className());
    const QString classPicture = PMExportFiles::getClassPictureFileName(className);
    if (!bodyOnly && exporter && !exporter->fileExists(classPicture))
        doSavePicture(exporter, classPicture, object->getIcon()); // a failure is not reported
    QString page = MVCExportHTML::getHeader(QStringLiteral("summary.html"), PMExportFiles::getLink(classPicture),
        QStringLiteral("Documentation page"), object->getName(), bodyOnly);
    page += QStringLiteral("       <H2> ") + kind + QLatin1Char(' ') + MVCExportHTML::escape(object->getName())
        + QStringLiteral("</H2>\n       <HR>\n       <DL>\n       <PRE> Comment \n       ")
        + MVCExportHTML::escape(object->getComment().trimmed()) + QStringLiteral("</PRE>\n");
    if (!annotation.isEmpty()) {
        // Tags are deleted before escaping; in the other order the markup would already be
        // entities and would show up as text.
        page += QStringLiteral("       <PRE> Annotation \n       ")
            + MVCExportHTML::escape(HKRichText::deleteTags(annotation).trimmed()) + QStringLiteral("</PRE>\n");
    }
    if (!description.isEmpty()) {
        page += QStringLiteral("       <PRE> Description \n       ")
            + MVCExportHTML::escape(HKRichText::deleteTags(description).trimmed()) + QStringLiteral("</PRE>");
    }
    return page;
}

QString getTableStart(const QString& title)
{
    // The title goes in as it stands, as HTML. The table is left open for the caller to add rows
    // and close, as getDefinitionTable does.
    return QStringLiteral("       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                          "       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                          "       <TH ALIGN=\"left\" COLSPAN=\"2\">\n       <B>")
        + title + QStringLiteral("</B></TH></TR>\n");
}

QString getDefinitionTable(const QString& title, const QString& definition)
{
    return getTableStart(title) + QStringLiteral("\t    <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n\t    <TD>")
        + MVCExportHTML::escape(definition) + QStringLiteral("</TD>\n\t    </TR>\n       </TABLE>\n");
}

QString doPageEnd(MVCExportHTML* exporter, MVCModel* object, QString page, bool bodyOnly)
{
    // A body goes back without footer or closing tags, so that it can be placed inside a larger
    // page.
    if (bodyOnly)
        return page;
    page += QStringLiteral("<P>\n<br>\n<HR>\n<P>\n  <table width=100% cellspacing=0 border=0>\n"
                           "   <tr><td align=right><div align=right> created using Vantorel Software</div></td></tr>\n"
                           "  </table>\n</body>\n</html>");
    const QString fileName = PMExportFiles::getPageFileName(exporter, object);
    // Without an exporter the message box tells the user; otherwise the exporter reports its own
    // failed write. Both cases return an empty text.
    if (!exporter) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Export..."),
            QStringLiteral("Failed to write ") + fileName);
        return QString();
    }
    if (!exporter->writeFile(fileName, page)) {
        exporter->reportFailure(fileName);
        return QString();
    }
    return page;
}

bool doSavePicture(MVCExportHTML* exporter, const QString& fileName, const QPixmap& picture)
{
    // The folders of pictures are made inside the export folder, never the export folder itself.
    if (!exporter || exporter->isPrintMode() || picture.isNull() || !QFileInfo(exporter->getDirectory()).isDir())
        return false;
    // `fileName` may hold folders of its own, so they are created before the picture is written.
    const QString path = exporter->getFilePath(fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return exporter->writePicture(fileName, picture.toImage());
}

QSize getPictureSize(const QSize& box)
{
    // A box without area gives an invalid size, which getPicture turns into a null picture.
    if (box.width() <= 0 || box.height() <= 0)
        return QSize();
    if (box.width() <= kPictureMaxSide && box.height() <= kPictureMaxSide)
        return box;
    // A 4096 x 1024 box becomes 2048 x 512. A 10000 x 2 box would scale to 2048 x 0, and the last
    // step lifts it to 2048 x 1.
    return box.scaled(kPictureMaxSide, kPictureMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QRect getPictureArea(DObject* object)
{
    // The outline's right and bottom lines lie one pixel past the box's last column and row, and
    // a wide pen reaches half its width further out on every side.
    const int margin = object->getPen().width() / 2;
    // For a 100 x 50 box, a pen of width 1 gives 101 x 51 (margin 0) and one of width 5 gives 105
    // x 55 (margin 2).
    return object->boundingRect().adjusted(-margin, -margin, margin + 1, margin + 1);
}

QPixmap getPicture(DObject* object)
{
    const QRect box = getPictureArea(object);
    const QSize size = getPictureSize(box.size());
    // Leaving here also keeps the scale below from dividing by a zero width or height.
    if (size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    // A new pixmap has undefined content, so it is filled before drawing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The painter applies the later translation first: the area's corner moves to 0,0 and the
    // result is then scaled. With left 100 and width 4096 drawn into 2048, x = 300 lands at 100.
    // Each axis has its own factor because rounding can make them differ.
    painter.scale(qreal(size.width()) / box.width(), qreal(size.height()) / box.height());
    painter.translate(-box.left(), -box.top());
    // The qualified call runs DObject's own painting even where a derived class overrides it.
    object->DObject::doPaint(&painter, DObject::paintModeOutput);
    return picture;
}

// ---- the dependency window ----------------------------------------------------------------------------

QTreeWidgetItem* getDependencyRow(QTreeWidgetItem* parent, MVCModel* object)
{
    // The constructor appends the row to `parent`, which then owns it.
    QTreeWidgetItem* row = new QTreeWidgetItem(parent);
    row->setText(0, object->getName());
    row->setText(1, QString::fromLatin1(object->metaObject()->className()));
    // The address is stored as decimal text and identifies the object only while it lives; the row
    // does not keep it alive.
    row->setText(2, QString::number(reinterpret_cast<qintptr>(object)));
    row->setText(3, QString::number(object->getOID()));
    for (int column = 4; column < 8; ++column)
        row->setText(column, QString());
    row->setIcon(0, object->getIcon());
    return row;
}

// ---- icons ---------------------------------------------------------------------------------------------

void doCacheIcon(const QString& key, const char* resource)
{
    // The cache is asked first so that a picture is made only when the key is missing.
    if (!MVCModel::getPixmapFromCache(key))
        MVCModel::insertPixmapIntoCache(key, PMIcons::getNewIcon(key, QString::fromLatin1(resource)));
}

QPixmap getCachedIcon(const QString& key)
{
    const QPixmap* icon = MVCModel::getPixmapFromCache(key);
    // The caller gets a QPixmap of its own, which shares its data cheaply, and not a pointer into
    // the cache.
    return icon ? *icon : QPixmap();
}

} // namespace PMObjectParts
