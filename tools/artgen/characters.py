"""The six characters, in the order of their portraits: skin, eyes, brows, lips, hair and base look."""

CHARACTERS = [
    dict(  # 0: fair, blue eyes, long wavy blonde hair, pink
        skin=("#FFF0E6", "#FFDCC8", "#F1B8A0"), line="#B8705E", shade="#D98E78",
        iris=("#2A5DB8", "#4A8FE0", "#9FD0FF"), lash="#3A1A2A", brow="#B8773A", lip="#EE6A8A",
        blush="#FF7E9E", lid="#F4A0C8",
        hair=("#FFE7A6", "#F7C35F", "#D9913A"), hairline="#9C5A22",
        top=("#FF9CC8", "#F5569F", "#C8247C"), topline="#8E1A5A",
        shorts=("#E4D4FF", "#B79BEF", "#8A68D0"), shortsline="#4A2A8A", trim="#FFE4F1", detail="dots"),
    dict(  # 1: light, brown eyes, black bob with bangs, purple
        skin=("#FCE0C4", "#EFC39C", "#D9A178"), line="#B07A52", shade="#C98A62",
        iris=("#6E3A1A", "#9A5A2E", "#E0A870"), lash="#1E1222", brow="#2A2030", lip="#E0507A",
        blush="#FF6F8A", lid="#C6A4F2",
        hair=("#4E4466", "#2C2340", "#171026"), hairline="#0E0818",
        top=("#D2B8FA", "#A77FE6", "#6A3DB0"), topline="#3E1F78",
        shorts=("#55507A", "#3A355E", "#26223F"), shortsline="#16122A", trim="#FFCB4F", detail="stripe"),
    dict(  # 2: deep brown, amber eyes, two curly puffs, pink and gold
        skin=("#9C6444", "#7C4A2E", "#633820"), line="#3E2212", shade="#5A3220",
        iris=("#7A4416", "#B8782E", "#F2C27A"), lash="#140A10", brow="#1E120C", lip="#C8386A",
        blush="#E0507A", lid="#E8308C",
        hair=("#5A3A2C", "#3A241A", "#22130C"), hairline="#140A06",
        top=("#FF9CC8", "#F5569F", "#B81C6E"), topline="#6E0E40",
        shorts=("#FFE58A", "#FFC43D", "#D98A12"), shortsline="#8A5408", trim="#FFCB4F", detail="stars"),
    dict(  # 3: tan, green eyes, copper hair with a side braid, gold
        skin=("#C98F62", "#A96B42", "#8C522F"), line="#5A2E16", shade="#7E4624",
        iris=("#23804A", "#3FAE6A", "#A6F0C2"), lash="#22100C", brow="#6E2A14", lip="#D2506A",
        blush="#F06C7E", lid="#FFCB4F",
        hair=("#E8864E", "#C2542A", "#8E3418"), hairline="#5E200E",
        top=("#FFE58A", "#FFC43D", "#D98A12"), topline="#8A5408",
        shorts=("#7FD6B0", "#3FAE84", "#23805E"), shortsline="#124A34", trim="#FFFFFF", detail="gem"),
    dict(  # 4: pale, violet eyes, pink top bun with a bow, lilac
        skin=("#FFF3EC", "#FFE3D3", "#F4C1AE"), line="#D08A78", shade="#E8A898",
        iris=("#6A3FC0", "#9A6AE8", "#E2CCFF"), lash="#2E1030", brow="#B0609A", lip="#F0609A",
        blush="#FF7EA8", lid="#B48AE8",
        hair=("#FFE0EE", "#FFB3D4", "#D98AC8"), hairline="#A8508E",
        top=("#C59BF5", "#9A5FE0", "#5E2CA5"), topline="#36166A",
        shorts=("#FFD3E7", "#FF9CC8", "#E0408C"), shortsline="#8E1A5A", trim="#FFFFFF", detail="dots"),
    dict(  # 5: medium brown, brown eyes, long straight black hair, gold headband, pink
        skin=("#E8B48C", "#D09468", "#B2744C"), line="#7A4628", shade="#A86A42",
        iris=("#4A2612", "#6A3A1E", "#C08858"), lash="#120812", brow="#1A1020", lip="#C8386A",
        blush="#F0607E", lid="#E8308C",
        hair=("#3E3848", "#221C2C", "#110C18"), hairline="#06040A",
        top=("#FFD3E7", "#FF9CC8", "#E0408C"), topline="#8E1A5A",
        shorts=("#FFE58A", "#FFC43D", "#D98A12"), shortsline="#8A5408", trim="#FFCB4F", detail="stripe"),
]
