#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;
class QPainter;
class QRectF;
class QString;
class QWidget;

namespace KitAccessibility {
// Registers the kit's accessibility factory; later calls do nothing.
void install();
// Makes readers hear editor's shown hint as its value while it holds no
// text: the hint is the value in effect. Takes effect on a node not yet
// made, so call it before anything asks for the editor's node.
void readHintAsValue(QLineEdit* editor);
// Tells assistive technology that object's accessible name changed.
void nameChanged(QObject* object);
// Names widget for readers by the translation of key, now and after every
// language switch while it lives.
void nameByKey(QWidget* widget, const QString& key);
// Whether a route of a navigator covers widget (a page pushed over it, a
// dialog or sheet over it), or the slid-in drawer of a hub does: it leaves
// the tree and takes no action.
bool isCovered(const QWidget* widget);
// Whether widget lies wholly outside what its ancestors show of it: a row
// a list has scrolled out of its viewport, a page a strip has slid away.
// A row partly shown is on the screen.
bool isOffscreen(const QWidget* widget);
// Enter, Return or Space without modifiers, not repeated: activates a
// focused control.
bool isActivation(const QKeyEvent* event);
// The ring of a control that has the keyboard focus.
void paintFocusRing(QPainter& painter, const QRectF& area, double radius);
// Whether widget draws its focus ring: it has the focus and the user moves
// the focus by keys (Tab or Backtab) since the last press of a pointer.
bool showsFocusRing(const QWidget* widget);
}
