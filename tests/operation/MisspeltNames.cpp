// Names the code gives the panel's places and the options' fields, compiled one case at a time:
// the right names compile, and each misspelt one stops the compiler with its table's message.
#include "core/settings/OptionFields.h"
#include "operation/frmCtlLayout.h"

namespace fareboard::test {

#if defined(FAREBOARD_MISSPELT_PLACE)
constexpr QRect kPlace = frmCtlLayout::placeOf(u"Comand4");
#elif defined(FAREBOARD_MISSPELT_PLACE_ARRAY)
constexpr auto kKeys = frmCtlLayout::placeIdsOf<13>(u"CommandButton1");
#elif defined(FAREBOARD_MISSPELT_OPTION_FIELD)
constexpr int kField = optionField("Comand5(2)");
#elif defined(FAREBOARD_MISSPELT_OPTION_ARRAY)
constexpr auto kFields = optionFieldsOf<4>("Command5");
#else
static_assert(frmCtlLayout::placeOf(u"Command4") == QRect(230, 150, 56, 20));
static_assert(frmCtlLayout::placeAt(frmCtlLayout::placeIdsOf<12>(u"CommandButton1")[10]).rect ==
              frmCtlLayout::keyRect(10));
static_assert(kOptionFields[size_t(optionField("Command5(2)"))].type == FieldType::Colour);
static_assert(optionFieldsOf<11>("txtSelectSound", 2)[10] == optionField("txtSelectSound(10)"));
#endif

} // namespace fareboard::test
