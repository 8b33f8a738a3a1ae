#pragma once
// Registers the alert popup's template and the caution sign with the templates registry.

/// Registers "PopUp/CanvasPopup" (a screen canvas with the backdrop "Alpha" and the box
/// "Popup/Popup" holding "Title/Text", "Middle/Sign/Image", "Middle/Message/Text" and
/// "Actions" with one template button) and "PopUp/caution" (an image whose sprite is
/// the caution sign). Calling it again replaces the registrations.
void RegisterPopupTemplates();
