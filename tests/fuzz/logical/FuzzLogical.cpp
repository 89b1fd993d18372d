// Fuzz target of the logical-model reader: an input is read as a ".LMModel" file, then every
// shape is painted and hit-tested, the attributes of every entity and relationship asked for
// their definitions, and the model saved again.
#include "FuzzTarget.h"
#include "LMAttribute.h"
#include "LMEntityBase.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"

#include <QImage>
#include <QPainter>

int vtFuzzOne(const uint8_t* data, size_t size)
{
    ModalSeam::ScriptedAnswers quiet; // a broken file's message box is answered at once
    LMModel model(nullptr);
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!model.doDataReadContent(content, QStringLiteral("fuzz.LMModel")))
        return 0;

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (DObject* shape : model.getObjects()) {
        shape->doPaint(&painter, DObject::paintModeOutput);
        shape->objectUnderPoint(shape->boundingRect().center());
        QList<LMAttribute*> attributes;
        if (auto* entity = qobject_cast<LMEntityBase*>(shape))
            attributes = entity->getAttributes();
        else if (auto* relationship = qobject_cast<LMRelationship*>(shape))
            attributes = relationship->getAttributes();
        for (LMAttribute* attribute : attributes)
            attribute->getDisplayText();
    }
    painter.end();

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("LMModel"));
    document.appendChild(root);
    model.doSave(&document, &root);
    MVCXmlWriter::toByteArray(document, 1);
    return 0;
}
