# Build settings, compiled into one generated header.
set(KELVARO_API_HOST "api.kelvaro.mn" CACHE STRING "Host (and port) of the backend REST API")
set(KELVARO_SIGNALR_URL "https://api.kelvaro.mn" CACHE STRING "Base URL of the SignalR hubs, scheme included")
set(KELVARO_LOCAL_SERVICE_URL "http://localhost:8888/" CACHE STRING "Address of the local service")
set(KELVARO_UPDATE_HOST "https://update.kelvaro.mn/" CACHE STRING "Address of the update repository")
set(KELVARO_SELLER_REGISTER_NO "" CACHE STRING "Register number of the seller on printed receipts")
set(KELVARO_SURPRISE_IMAGE_URL "" CACHE STRING "Image shared by the surprise dialog")
set(KELVARO_ACCESS_WORD "KLVR" CACHE STRING "Fixed word of the branch-member-key access code")
set(KELVARO_UPDATE_PUBLIC_KEY "" CACHE STRING "Ed25519 public key (PEM, one line with \\n) that update packages are signed with")
set(KELVARO_MERCHANT_INFO_HOST "info.ebarimt.mn" CACHE STRING "Host (and port) of the tax authority's merchant-information service, plain HTTP")
set(KELVARO_EXTRA_CA_FILE "" CACHE FILEPATH "PEM file of certificates trusted beside the system store")

configure_file(${CMAKE_SOURCE_DIR}/cmake/kelvaroConfig.h.in ${CMAKE_BINARY_DIR}/generated/kelvaroConfig.h @ONLY)
