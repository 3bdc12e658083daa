/*
 * Feeds typed text into one bound field, held weakly so that a field already dropped is noticed
 * instead of written to.
 */
#include "editor/name_entry.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/services.h"

namespace kl {

void NameEntry::bind(TextInputService& input, Clip& field) {
    // A second bind may bring another service, so the earlier one must lose its listener first.
    release();
    input_ = &input;
    field_ = field.weak_from_this();
    input.setListener([this](const std::string& text) { typed(text); });
}

void NameEntry::release() {
    field_.reset();
    if (input_) input_->setListener({});
    input_ = nullptr;
}

void NameEntry::typed(const std::string& text) {
    // Typing that reaches a field already gone goes nowhere.
    const std::shared_ptr<Clip> field = field_.lock();
    if (!field || !field->parent()) return;
    const int limit = field->textSpec() ? field->textSpec()->maxChars : 0;
    field->text = editedText(field->text, text, limit);
}

}  // namespace kl
