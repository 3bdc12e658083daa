"""Writing SVG text: numbers printed the same way on every machine."""


def num(v):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def document(width, height, body, style=""):
    """An SVG file of the given size; `style` is CSS put in a <style> block."""
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}">\n')
    css = f"<style>{style}</style>\n" if style else ""
    return head + css + body + "</svg>\n"
