/*
 * Lays out two labels side by side, with the text label taking all extra width so that its wrapped
 * lines use the room.
 */
#include "FGWTabAbout.h"

#include <QHBoxLayout>
#include <QLabel>

FGWTabAbout::FGWTabAbout(QWidget* parent, const QPixmap& picture, const QString& richText)
    : QWidget(parent)
    , labelPicture(new QLabel(this))
    , labelText(new QLabel(this))
{
    labelPicture->setPixmap(picture);
    labelPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    labelText->setTextFormat(Qt::RichText);
    labelText->setText(richText);
    labelText->setWordWrap(true);
    labelText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    labelText->setOpenExternalLinks(true);
    // Makes the text selectable and lets links be reached with the keyboard as well as the mouse.
    labelText->setTextInteractionFlags(Qt::TextBrowserInteraction);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(labelPicture);
    layout->addWidget(labelText, 1);
}

QString FGWTabAbout::getText() const
{
    return labelText->text();
}
