/*
 * Holds each language's texts in a static built on first use and returned by reference, so callers
 * may keep the reference or copy it.
 */
#include "platform/sdk/ConsentTexts.h"

namespace mew {

const ConsentTexts& ConsentTexts::English() {
    // The strings fill the fields by position, so their order must follow the struct's;
    // neighbouring literals without a comma join into one terms text. The age is written out in
    // them, so changing kAgeLimit alone does not change the wording.
    static const ConsentTexts texts{
        "en",
        "Welcome to Mewstack!",
        "Before the first cat takes a tumble, one quick question: are you 13 years old or older?",
        "Yes, I'm 13 or older",
        "No, I'm under 13",
        "A few friendly rules",
        "Mewstack keeps your progress on this device. Players under 13 never see personalised ads, and "
        "we never sell anyone's data. By tapping the button below you agree to our Terms of Use and "
        "our Privacy Policy.",
        "Accept and play",
    };
    return texts;
}

const ConsentTexts& ConsentTexts::Spanish() {
    // Keeps the same field order as the English set.
    static const ConsentTexts texts{
        "es",
        "¡Te damos la bienvenida a Mewstack!",
        "Antes de que se tambalee el primer gatito, una pregunta rápida: ¿tienes 13 años o más?",
        "Sí, tengo 13 o más",
        "No, tengo menos de 13",
        "Unas normas amistosas",
        "Mewstack guarda tu progreso en este dispositivo. Quienes tienen menos de 13 años nunca ven "
        "anuncios personalizados, y nunca vendemos los datos de nadie. Al pulsar el botón de abajo, "
        "aceptas nuestras Condiciones de uso y nuestra Política de privacidad.",
        "Aceptar y jugar",
    };
    return texts;
}

} // namespace mew
