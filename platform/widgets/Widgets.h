#pragma once
// platform/widgets — user-interface controls on canvases, their layout and touch events.
//
//   UiSystem                 plugs layout, events and drawing into the frame
//   Display                  the screen size canvases lay out against
//   Canvas, CanvasMode       roots of widget trees: screen canvases scaled by height
//                            (1920 layout units high), world-space canvases
//   RectTransform            anchors, pivot, anchored position, size
//   HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup   padding and spacing
//   CanvasGroup, RectMask    fade and disable panels; clip to a rectangle
//   Graphic                  base of drawing widgets: colour, raycast target
//   UIImage, Shadow          colour, sprite or texture; rounded corners, rings, soft shadows
//   RawImage                 a swappable texture
//   UIText, TextLayout       text with size, colour, alignment, wrapping, fitting
//   Selectable, Button, Toggle, ToggleGroup, Slider   controls
//   ScrollView               drag, inertia, clamped ends, drag begin and end
//   ListView, ListViewItem   recycling list of rows made from named templates
//   EventSystem, PointerEventData, *Handler   hit-testing and pointer events
//   WidgetEvent              listeners and template bindings of controls
//   Style, WidgetBuilder     the shared look and quick builders in that look
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Display.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/WidgetBuilder.h"
#include "platform/widgets/WidgetEvent.h"
