/*
 * Writes a model's base attributes to an XML element, reads them back, and copies base state
 * straight from one model to another. An attribute that is missing on loading leaves the member as
 * it was, so saving can skip empty texts and some flags. Manual SQL texts travel as hex digits of
 * their UTF-8 bytes beside a separate byte count, and that count is what lets the decoder tell
 * encoded text from plain text. Child models are not touched by either route.
 */
#include "MVCModel.h"

#include "Diagnostics.h"
#include "MVCXmlNumber.h"

#include <QDomDocument>
#include <QDomElement>

// The model's base attributes in XML and in copies, and the encoded form of long texts.

namespace {

// True when the text could be the output of getEncoded. An empty text passes too, and then decodes
// to an empty text.
bool isHex(const QString& text)
{
    // Each byte becomes two digits, so a text of odd length such as "abc" is plain.
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // QByteArray::fromHex skips characters that are not hex digits, so a plain text let
        // through here would lose letters instead of failing.
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

} // namespace

// ---- encoded texts -------------------------------------------------------------------------

QString MVCModel::getEncoded(const QString& text, unsigned long* size)
{
    // The size counts UTF-8 bytes, neither characters nor hex digits: "é" becomes "c3a9" with size
    // 2.
    const QByteArray utf8 = text.toUtf8();
    if (size)
        *size = static_cast<unsigned long>(utf8.size());
    return QString::fromLatin1(utf8.toHex());
}

// Undoes getEncoded, using the stored size to settle texts that could be read either way. The size
// must be the one saved with the text.
QString MVCModel::getDecoded(const QString& text, unsigned long size)
{
    if (!isHex(text)) {
        // Not in the encoded form: older files kept the plain text.
        return text;
    }
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    if (static_cast<unsigned long>(bytes.size()) == size)
        return QString::fromUtf8(bytes);
    // A plain text of older files may consist of hex digits only ("cafe", "1234"); its size is
    // then its own length, which an encoded text (two digits a byte) never has.
    if (static_cast<unsigned long>(text.size()) == size)
        return text;
    // The size fits neither reading, for instance 0 when the size attribute is absent. The
    // mismatch is reported and the text is still taken as encoded.
    vtDiag(DiagChannel::Debug, "MVCModel", __LINE__, "Encoded text of %lld bytes has the size %lu",
        static_cast<long long>(bytes.size()), size);
    return QString::fromUtf8(bytes);
}

// ---- XML -----------------------------------------------------------------------------------

QDomElement MVCModel::doSave(QDomDocument* doc, QDomElement* parent, bool)
{
    // The element is named after the runtime class, so a subclass saved through this base method
    // gets its own tag.
    QDomElement e = doc->createElement(QString::fromLatin1(metaObject()->className()));
    // Without a usable parent the element goes directly under the document. Either way it is
    // attached before its attributes are set, which works because QDomElement is a handle to
    // shared data.
    if (parent && !parent->isNull())
        parent->appendChild(e);
    else
        doc->appendChild(e);
    e.setAttribute(QStringLiteral("OID"), QString::number(nOID));
    e.setAttribute(QStringLiteral("Name"), stringName);
    const Rare& r = readRare();
    if (!r.schema.isEmpty())
        e.setAttribute(QStringLiteral("Schema"), r.schema);
    if (!r.code.isEmpty())
        e.setAttribute(QStringLiteral("Code"), r.code);
    if (!stringComment.isEmpty())
        e.setAttribute(QStringLiteral("Comment"), stringComment);
    if (!bCreateSQLCreate)
        e.setAttribute(QStringLiteral("CreateSQLCreate"), QStringLiteral("0"));
    // Written when it differs from the model's base default, and when it differs from the
    // class's own (a class that does not drop by default), so that a reopened model keeps it.
    if (!bCreateSQLDrop)
        e.setAttribute(QStringLiteral("CreateSQLDrop"), QStringLiteral("0"));
    else if (!bCreateSQLDropDefault)
        e.setAttribute(QStringLiteral("CreateSQLDrop"), QStringLiteral("1"));
    if (bCreateSQLCreateManual)
        e.setAttribute(QStringLiteral("CreateSQLCreateManual"), QStringLiteral("1"));
    if (bCreateSQLDropManual)
        e.setAttribute(QStringLiteral("CreateSQLDropManual"), QStringLiteral("1"));
    // Shared by both texts below: getEncoded overwrites it, so each size attribute has to be
    // written right after its own text.
    unsigned long size = 0;
    if (!r.sqlCreateManual.isEmpty()) {
        e.setAttribute(QStringLiteral("SQLCreateManual"), getEncoded(r.sqlCreateManual, &size));
        e.setAttribute(QStringLiteral("SQLCreateManualSize"), QString::number(size));
    }
    if (!r.sqlDropManual.isEmpty()) {
        e.setAttribute(QStringLiteral("SQLDropManual"), getEncoded(r.sqlDropManual, &size));
        e.setAttribute(QStringLiteral("SQLDropManualSize"), QString::number(size));
    }
    // The returned handle refers to the attached element, so a caller can add further attributes
    // or child elements to it.
    return e;
}

// Gives false only for a null element, before anything is changed.
bool MVCModel::doLoad(QDomElement* e)
{
    if (!e || e->isNull())
        return false;
    if (e->hasAttribute(QStringLiteral("OID")))
        setOID(MVCXmlNumber::getOID(*e, "OID", 0, "MVCModel", __LINE__));
    // Name and schema are copied before either is overwritten, because the name indexes of the
    // ancestors still hold this model under the old keys.
    const QString oldName = stringName;
    const QString oldSchema = readRare().schema;
    if (e->hasAttribute(QStringLiteral("Name"))) {
        stringName = e->attribute(QStringLiteral("Name"));
        touchParent();
    }
    if (e->hasAttribute(QStringLiteral("Schema")))
        getRare().schema = e->attribute(QStringLiteral("Schema"));
    // Called once both fields are final: going from a.x to b.y drops the keys x and a.x and adds y
    // and b.y. Calling it between the two assignments would index a mixed pair.
    renamed(oldName, oldSchema);
    if (e->hasAttribute(QStringLiteral("Code"))) {
        getRare().code = e->attribute(QStringLiteral("Code"));
        touchParent();
    }
    if (e->hasAttribute(QStringLiteral("Comment")))
        stringComment = e->attribute(QStringLiteral("Comment"));
    if (e->hasAttribute(QStringLiteral("CreateSQLCreate")))
        bCreateSQLCreate = e->attribute(QStringLiteral("CreateSQLCreate")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLDrop")))
        bCreateSQLDrop = e->attribute(QStringLiteral("CreateSQLDrop")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLCreateManual")))
        bCreateSQLCreateManual = e->attribute(QStringLiteral("CreateSQLCreateManual")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLDropManual")))
        bCreateSQLDropManual = e->attribute(QStringLiteral("CreateSQLDropManual")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("SQLCreateManual")))
        getRare().sqlCreateManual = getDecoded(e->attribute(QStringLiteral("SQLCreateManual")),
            e->attribute(QStringLiteral("SQLCreateManualSize")).toULong());
    if (e->hasAttribute(QStringLiteral("SQLDropManual")))
        getRare().sqlDropManual = getDecoded(e->attribute(QStringLiteral("SQLDropManual")),
            e->attribute(QStringLiteral("SQLDropManualSize")).toULong());
    return true;
}

namespace {
// Shared by both copy directions. The calls qualified with MVCModel:: run the base setters even
// where a subclass overrides them, so only base state is copied through them.
void copyBase(const MVCModel* from, MVCModel* to)
{
    // The OID and the two next-OID values go along, so the target ends up with the same identity
    // as its source.
    to->setOID(from->getOID());
    to->setNextOID(from->getNextOID());
    to->setNextOIDTemp(from->getNextOIDTemp());
    to->MVCModel::setName(from->getName());
    to->MVCModel::setSchema(from->getSchema());
    to->MVCModel::setCode(from->getCode());
    to->MVCModel::setComment(from->getComment());
    to->MVCModel::setPen(from->getPen());
    to->MVCModel::setBrush(from->getBrush());
    to->MVCModel::setPenFont(from->getPenFont());
    to->MVCModel::setFont(from->getFont());
    to->MVCModel::setAlign(from->getAlign());
    to->MVCModel::setTextFlag(from->getTextFlag());
    to->MVCModel::setCreateSQLCreate(from->getIsCreateSQLCreate());
    to->MVCModel::setCreateSQLDrop(from->getIsCreateSQLDrop());
    to->MVCModel::setIsCreateSQLCreateManual(from->getIsCreateSQLCreateManual());
    to->MVCModel::setIsCreateSQLDropManual(from->getIsCreateSQLDropManual());
    to->MVCModel::setCreateSQLCreateManual(from->getCreateSQLCreateManual());
    to->MVCModel::setCreateSQLDropManual(from->getCreateSQLDropManual());
    to->setHighlight(from->getHighlight());
}
} // namespace

bool MVCModel::doSave(MVCModel* target)
{
    if (!target)
        return false;
    copyBase(this, target);
    return true;
}

// The mirror of doSave(MVCModel*): here this model is the one overwritten.
bool MVCModel::doLoad(MVCModel* source)
{
    if (!source)
        return false;
    copyBase(source, this);
    return true;
}

bool MVCModel::doDataClear()
{
    return true;
}

void MVCModel::doUpdate()
{ }

// Hands the notice up parent by parent; at a model without a parent it ends with no effect.
void MVCModel::doContentChanged()
{
    if (MVCModel* parent = getParent())
        parent->doContentChanged();
}
